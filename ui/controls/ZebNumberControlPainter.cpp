/*
 * Paints the number box in a fixed order. The drawn value first moves towards the published one
 * through the value animation, then the level is drawn with the text's bounds known to it. The
 * text comes last, because it goes into the rectangle that the level drawing returns.
 */
#include "ui/controls/ZebNumberControlPainter.h"

#include "ui/controls/ZebValueBoxDrawing.h"

#include <algorithm>
#include <optional>

namespace juce
{
ZebNumberControl::ControlPainter::ControlPainter(ZebNumberControl& control, float initialValue)
    : Painter(control, animationCount, &parameterSpecs.at(control.getParameterIndex()), initialValue),
      valueArea(control.getValueArea()), vertical(control.getSpec().horizontal ? 0 : 1), shownValue(initialValue)
{
}

void ZebNumberControl::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    // The clamp holds the drawn value within 0 to 1 whatever the animation returns. Storing it
    // makes the next paint continue from here.
    shownValue = std::clamp(animations[valueAnimation].follow(shownValue, data.value), 0.0f, 1.0f);
    const ColourBytes colour = colourBytes(::accentColour(*spec, data.theme == 1));
    const gfx::Rect box = valueRect(*spec);

    // The value text's first line set, where it stands in the value area.
    const TextLineSet* text = data.text ? &data.text->sets[0] : nullptr;
    std::optional<gfx::Rect> textBounds;
    if (text != nullptr && text->ready.load())
        textBounds = text->placedBounds({box.left, box.top}, {box.width(), box.height()});

    canvas->save();
    if (spec->controlStyle != 11)
        canvas->clipRRect(gfx::RRect::MakeRectXY(box, spec->cornerRadius, spec->cornerRadius), gfx::ClipOp::Intersect,
                          true);
    const gfx::Rect textRect = drawNumberLevel(*canvas, *spec, colour, shownValue, textBounds);
    if (text != nullptr)
        text->draw(canvas, {textRect.left, textRect.top}, {textRect.width(), textRect.height()}, 1.0f);
    canvas->restore();
}
} // namespace juce
