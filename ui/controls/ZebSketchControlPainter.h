#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebSketchControl.h"
#include "ui/foundation/ZebRectExchange.h"

#include <atomic>

namespace juce
{
// Draws what a sketch-driven control shows of its own over the sketch: what a drawing delegate
// the sketch gave it draws, and the value text in the text area, both only while not hidden. The
// region and its corner radius come from setControlArea; the text area, the angle, the delegate and
// the hidden flag stay as made unless a sketch sets them.
class ZebSketchControl::ControlPainter : public ZebControl::Painter
{
public:
    // Draws on the painting thread with the painter it is given.
    struct DrawDelegate
    {
        virtual ~DrawDelegate() = default;
        virtual void draw(gfx::Canvas* canvas, ControlPainter& painter) = 0;
    };

    ControlPainter(ZebSketchControl& control, float initialValue);

    void paintKind(gfx::Canvas* canvas, const Data& data) override;

    ZebRectExchange textArea;
    ZebRectExchange area;
    std::atomic<bool> hidden{false};
    std::atomic<float> cornerRadius{0.0f};
    std::atomic<float> angle{0.0f}; // radians
    std::atomic<DrawDelegate*> drawDelegate{nullptr};
};
} // namespace juce
