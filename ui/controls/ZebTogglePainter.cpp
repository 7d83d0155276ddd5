/*
 * Paints a toggle from the published control data and the highlight taken from the exchange. A
 * switch is drawn whole from its two rectangles; a button toggle first gets its value labels, then
 * the outline over them. The labels are cached and read again when the language, theme or dimming
 * differs from the last pass.
 */
#include "ui/controls/ZebTogglePainter.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebIndexedControl.h"
#include "ui/controls/ZebToggleDrawing.h"

#include <cmath>

namespace juce
{
// Keeps the address of the layout, which must therefore outlive the painter's use of it.
ZebToggle::ControlPainter::ControlPainter(ZebToggle& toggle, const Layout& toggleLayout, float initialValue)
    : Painter(toggle, animationCount, &toggle.getSpec(), initialValue), layout(&toggleLayout)
{
}

void ZebToggle::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    const ColourBytes c = colourBytes(::accentColour(*spec, data.theme == 1));
    const gfx::Color accent = gfx::ColorSetARGB(255, c.red, c.green, c.blue);
    // Loaded once, so that the whole pass works with one position even if a new one is stored
    // meanwhile.
    const ZebRect h = highlight.load();
    if (spec->controlStyle == switchStyle)
    {
        const auto& rects = layout->valueRects;
        if (rects.size() < 2)
            return;
        const bool on = plainValueFromNormalised(static_cast<unsigned>(spec->index), data.value) == 1.0f;
        drawSwitch(*canvas, rects[0], rects[1], h, accent, data.theme == 1, on);
        return;
    }
    if (layout->twoButton)
    {
        refreshArtwork(data);
        drawArtwork(*canvas);
    }
    const float grow = spec->controlKind == ParameterControlKind::toggleRow ? 1.0f : 0.0f;
    drawHighlightOutline(*canvas, h, spec->cornerRadius, grow, accent);
}

void ZebToggle::ControlPainter::refreshArtwork(const Data& data)
{
    const ArtworkSource source{data.language, data.theme, data.modalDimmed};
    if (source == artworkSource)
        return;
    // Remembered before reading, so that a toggle without labels is not looked up again on each
    // pass.
    artworkSource = source;
    valueArtwork.clear();
    // Hidden while a modal state dims the control.
    const float opacity = static_cast<float>(accentColour(*spec, data.theme, data.modalDimmed) >> 24) / 255.0f;
    const auto index = static_cast<unsigned>(spec->index);
    for (int value = 0; value < static_cast<int>(spec->steps); ++value)
    {
        ZevDrawingList list = ZebIndexedControl::readValueDrawing(*drawing, index, value, data.language, data.theme);
        // An empty first drawing means no labels at all. Later empty ones are kept, so that a
        // position in valueArtwork remains the value's index.
        if (value == 0 && list.elements.empty())
            return;
        list.opacity = opacity;
        valueArtwork.push_back(std::move(list));
    }
}

// Each label centred in its value's rectangle, rounded to whole pixels.
void ZebToggle::ControlPainter::drawArtwork(gfx::Canvas& canvas) const
{
    const auto& rects = layout->valueRects;
    for (std::size_t i = 0; i < valueArtwork.size() && i < rects.size(); ++i)
    {
        Rectangle<float> size;
        // The first non-empty bounds replace the default rectangle, since a union with it would
        // stretch the size to the origin.
        for (const ZevDrawingElement& element : valueArtwork[i].elements)
            if (element.bounds.getWidth() > 0.0f && element.bounds.getHeight() > 0.0f)
                size = size.isEmpty() ? element.bounds : size.getUnion(element.bounds);
        const CanvasRect& r = rects[i];
        const float x = std::round(r.x), y = std::round(r.y), w = std::round(r.width), h = std::round(r.height);
        const int saved = canvas.save();
        // A rectangle at x 10.4, width 40.3, counts as 10 and 40, so a label 16 wide is moved to
        // 22.
        canvas.translate(x + (w - size.getWidth()) / 2.0f, y + (h - size.getHeight()) / 2.0f);
        valueArtwork[i].draw(&canvas);
        // Undoes the move, so that the labels' offsets do not add up.
        canvas.restoreToCount(saved);
    }
}
} // namespace juce
