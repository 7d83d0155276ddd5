#include "ui/controls/ZebSliderPainter.h"

#include "ui/controls/ZebSliderDrawing.h"
#include "ui/foundation/ZebScaffold.h"

namespace juce
{
namespace
{
// The theme's surface colour, behind the outlined thumb.
constexpr int surfaceColourId = 0x300000B;
} // namespace

ZebSlider::ControlPainter::ControlPainter(ZebSlider& slider, const Geometry& sliderGeometry, float initialValue)
    : Painter(slider, animationCount, &slider.getSpec(), initialValue), geometry(&sliderGeometry)
{
}

void ZebSlider::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    const ColourBytes c = colourBytes(::accentColour(*spec, data.theme == 1));
    drawSliderThumb(*canvas, *geometry, thumb.load(), sliderHeight.load(),
                    gfx::ColorSetARGB(255, c.red, c.green, c.blue), data.theme == 1,
                    scaffold.getColour(surfaceColourId));
}
} // namespace juce
