#include "ui/controls/ZebNumberControlPainter.h"

#include "ui/controls/ZebValueBoxDrawing.h"

#include <algorithm>

namespace juce
{
ZebNumberControl::ControlPainter::ControlPainter(ZebNumberControl& control, float initialValue)
    : Painter(control, animationCount, &parameterSpecs.at(control.getParameterIndex()), initialValue),
      valueArea(control.getValueArea()), vertical(control.getSpec().horizontal ? 0 : 1), shownValue(initialValue)
{
}

void ZebNumberControl::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    shownValue = std::clamp(animations[valueAnimation].follow(shownValue, data.value), 0.0f, 1.0f);
    const ColourBytes colour = colourBytes(::accentColour(*spec, data.theme == 1));
    const gfx::Rect box = valueRect(*spec);

    canvas->save();
    if (spec->controlStyle != 11)
        canvas->clipRRect(gfx::RRect::MakeRectXY(box, spec->cornerRadius, spec->cornerRadius), gfx::ClipOp::Intersect,
                          true);
    drawNumberLevel(*canvas, *spec, colour, shownValue, std::nullopt);
    canvas->restore();
}
} // namespace juce
