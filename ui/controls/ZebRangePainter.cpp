/*
 * Draws the lower slider's layers, refreshed first, and over them the bar from the data last
 * published.
 */
#include "ui/controls/ZebRangePainter.h"

#include "ui/controls/ZebRangeDrawing.h"

namespace juce
{
ZebRangeControl::Painter::Painter(std::shared_ptr<ZebControl::Painter> lower) : lowerPainter(std::move(lower))
{
    // Gives paint a zeroed record before the first update.
    dataMover.publish();
}

void ZebRangeControl::Painter::paint(gfx::Canvas* canvas)
{
    const Data* data = dataMover.take();
    lowerPainter->refreshLayers();
    lowerPainter->backgroundLayer.draw(canvas);
    lowerPainter->labelLayer.draw(canvas);
    drawRangeBar(*canvas, *data);
}
} // namespace juce
