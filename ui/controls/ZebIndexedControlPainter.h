#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebIndexedControl.h"
#include "ui/foundation/ZebParagraph.h"

#include <atomic>
#include <map>

namespace juce
{
// Draws a choice control: the arrows of a selector, swelling under the pointer, the value box by
// its box style with the step flash, and the current choice's drawing (or its name).
class ZebIndexedControl::ControlPainter : public ZebControl::Painter
{
public:
    ControlPainter(ZebIndexedControl& control, float initialValue);

    void paintKind(gfx::Canvas* canvas, const Data& data) override;

    // Written on the message thread, read while painting.
    std::atomic<int> hoverZone{noZone};
    const Rectangle<float> valueArea;
    // The arrows' hover amounts, 0 … 1.
    std::map<int, float> arrowHover{{leftArrow, 0.0f}, {rightArrow, 0.0f}};
    // The current choice's drawing, read again when the choice, the language or the theme change.
    ZevDrawingList valueDrawing;

private:
    void paintArrows(gfx::Canvas& canvas, const ColourBytes& colour);
    void readDrawing(int choice, const Data& data);

    const unsigned parameterIndex;
    int drawnChoice = -1;
    std::int32_t drawnLanguage = -1;
    std::int32_t drawnTheme = -1;
    ZebParagraph paragraph;
};
} // namespace juce
