#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebRangeControl.h"
#include "ui/foundation/KRNDataMover.h"

#include <memory>

namespace juce
{
// Draws the range pair below its sliders: the lower slider's background and label artwork, then
// the bar between the thumbs. It sees only its Data and the lower slider's painter.
class ZebRangeControl::Painter : public ZebSkiaComponent::PainterBase
{
public:
    using Data = ZebRangePainterData;

    explicit Painter(std::shared_ptr<ZebControl::Painter> lowerPainter);

    void paint(gfx::Canvas* canvas) override;

    const std::shared_ptr<ZebControl::Painter> lowerPainter;
    KRNDataMover<Data> dataMover;
};
} // namespace juce
