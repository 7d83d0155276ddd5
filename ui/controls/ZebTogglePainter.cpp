#include "ui/controls/ZebTogglePainter.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebToggleDrawing.h"

namespace juce
{
ZebToggle::ControlPainter::ControlPainter(ZebToggle& toggle, const Layout& toggleLayout, float initialValue)
    : Painter(toggle, animationCount, &toggle.getSpec(), initialValue), layout(&toggleLayout)
{
}

void ZebToggle::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    const ColourBytes c = colourBytes(::accentColour(*spec, data.theme == 1));
    const gfx::Color accent = gfx::ColorSetARGB(255, c.red, c.green, c.blue);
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
    const float grow = spec->controlKind == ParameterControlKind::toggleRow ? 1.0f : 0.0f;
    drawHighlightOutline(*canvas, h, spec->cornerRadius, grow, accent);
}
} // namespace juce
