#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebNumberControl.h"

namespace juce
{
// Draws a number box: the level of the value inside the box, eased by the value animation, with
// its marker and knob kept off the value text.
class ZebNumberControl::ControlPainter : public ZebControl::Painter
{
public:
    ControlPainter(ZebNumberControl& control, float initialValue);

    void paintKind(gfx::Canvas* canvas, const Data& data) override;

    const Rectangle<float> valueArea;
    // 1 when the box is dragged along y.
    const int vertical;
    // The normalised value last drawn; only the painting thread touches it.
    float shownValue;
};
} // namespace juce
