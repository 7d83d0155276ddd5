#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebToggle.h"
#include "ui/foundation/ZebRectExchange.h"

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
};
} // namespace juce
