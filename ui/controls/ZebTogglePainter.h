#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebToggle.h"
#include "ui/foundation/ZebRectExchange.h"

#include <vector>

namespace juce
{
// Draws a toggle's highlight after the control's layers: the switch's knob and symbols, or the
// outline around the selected value's button. The highlight arrives whole from the message
// thread; the layout is constant.
class ZebToggle::ControlPainter : public ZebControl::Painter
{
public:
    ControlPainter(ZebToggle& toggle, const Layout& layout, float initialValue);

    void paintKind(gfx::Canvas* canvas, const Data& data) override;

    const Layout* const layout;
    ZebRectExchange highlight;
    // The label of each value of a button toggle, as last read (painting thread).
    std::vector<ZevDrawingList> valueArtwork;

private:
    // Reads the labels again when the language, theme or dimming changed.
    void refreshArtwork(const Data& data);
    void drawArtwork(gfx::Canvas& canvas) const;

    struct ArtworkSource
    {
        std::int32_t language = -1;
        std::int32_t theme = -1;
        bool dimmed = false;

        friend bool operator==(const ArtworkSource&, const ArtworkSource&) = default;
    } artworkSource;
};
} // namespace juce
