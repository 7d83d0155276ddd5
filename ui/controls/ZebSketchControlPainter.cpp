/*
 * Draws nothing while hidden, otherwise a delegate's picture and then two text sets inside a
 * rounded, optionally turned text area; paintKind loads each shared field once, so a concurrent
 * store cannot change it mid-paint.
 */
#include "ui/controls/ZebSketchControlPainter.h"

#include <algorithm>
#include <numbers>

namespace juce
{
ZebSketchControl::ControlPainter::ControlPainter(ZebSketchControl& control, float initialValue)
    : Painter(control, animationCount, &parameterSpecs.at(control.getParameterIndex()), initialValue)
{
}

void ZebSketchControl::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    if (hidden.load())
        return;
    // Runs before the text area check and outside save and restore, so it draws even with an empty
    // area.
    if (DrawDelegate* delegate = drawDelegate.load())
        delegate->draw(canvas, *this);

    const ZebRect t = textArea.load();
    if (!(t.width > 0.0f && t.height > 0.0f))
        return;
    canvas->save();
    const float turn = angle.load();
    // Turning before the clip makes the clip turn with the text, about the area's centre.
    if (turn != 0.0f)
        canvas->rotate(turn * 180.0f / std::numbers::pi_v<float>, t.x + t.width / 2.0f, t.y + t.height / 2.0f);
    const float radius = cornerRadius.load();
    canvas->clipRRect(gfx::RRect::MakeRectXY(gfx::Rect::MakeXYWH(t.x, t.y, t.width, t.height), radius, radius),
                      gfx::ClipOp::Intersect, true);
    if (data.text)
    {
        const gfx::Size size{std::max(t.width - 8.0f, 0.0f), std::max(t.height - 2.0f, 0.0f)};
        data.text->sets[0].draw(canvas, {t.x + 4.0f, t.y - 3.0f}, size, 1.0f);
        data.text->sets[1].draw(canvas, {t.x + 4.0f, t.y + 8.5f}, size, 1.0f);
    }
    canvas->restore();
}
} // namespace juce
