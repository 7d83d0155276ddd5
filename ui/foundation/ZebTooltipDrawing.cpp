/*
 * Sizes and paints tooltips. getTooltipBounds lays the text out to find the size and hands it to
 * placeTooltip; drawTooltip fills the given area and paints the text inside it. Both get their
 * paragraph through tooltipTextCache, and the margins in the two methods have to agree.
 */
#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/foundation/ZebSkiaDrawing.h"

namespace juce
{
Rectangle<int> ZebLookAndFeel::getTooltipBounds(const String& text, Point<int> screenPos, Rectangle<int> parentArea)
{
    // Colour 0 will do here because the paragraph is only measured, not painted.
    const ZebParagraph* paragraph = cachedParagraph(tooltipTextCache, text.toStdString(), 0);
    const bool hasText = paragraph != nullptr && paragraph->paragraph != nullptr && !paragraph->isEmpty;
    // The extra 10 is 5 on each side, matching the paint offset in drawTooltip. The cast drops
    // fractions: a longest line of 83.6 gives 93. Without text only the margins remain, 10 by 2.
    const int width = hasText ? static_cast<int>(paragraph->paragraph->getLongestLine() + 10.0f) : 10;
    const int height = hasText ? static_cast<int>(paragraph->paragraph->getHeight() + 2.0f) : 2;
    return placeTooltip(width, height, screenPos, parentArea, uiScalePercent.load());
}

void ZebLookAndFeel::drawTooltip(Graphics& g, const String& text, int width, int height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The lambda holds references to locals, so it has to run before this method returns.
    drawSkiaIntoGraphics(g,
                         [&](gfx::Canvas* canvas) {
                             gfx::Paint background;
                             background.antiAlias = true;
                             background.color = palette.getColour(TooltipWindow::backgroundColourId);
                             canvas->drawRect(gfx::Rect::MakeXYWH(0, 0, w, h), background);
                             const ZebParagraph* paragraph = cachedParagraph(
                                 tooltipTextCache, text.toStdString(), palette.getColour(TooltipWindow::textColourId));
                             if (paragraph != nullptr && paragraph->paragraph != nullptr && !paragraph->isEmpty)
                                 paragraph->paragraph->paint(canvas, 5.0f, 1.0f);
                         },
                         {0.0f, 0.0f, w, h});
}
} // namespace juce
