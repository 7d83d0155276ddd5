#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebSlider.h"
#include "ui/foundation/ZebRectExchange.h"

#include <atomic>

namespace juce
{
// Draws a slider's thumb after the control's layers. The thumb rectangle arrives whole from the
// message thread; the geometry is constant.
class ZebSlider::ControlPainter : public ZebControl::Painter
{
public:
    ControlPainter(ZebSlider& slider, const Geometry& geometry, float initialValue);

    void paintKind(gfx::Canvas* canvas, const Data& data) override;

    const Geometry* const geometry;
    ZebRectExchange thumb;
    // Style 10 shows its value text only while this is set.
    std::atomic<bool> showText{false};
    // The thumb transform depends on it; written with every thumb update.
    std::atomic<float> sliderHeight{0.0f};

private:
    void drawValueText(gfx::Canvas& canvas, const TextLineSet& text, const ZebRect& thumb, gfx::Color accent) const;
};
} // namespace juce
