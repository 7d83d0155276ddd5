#pragma once

#include "ui/controls/ZebFocusRing.h"
#include "ui/foundation/ZebComponent.h"

#include <atomic>
#include <memory>

namespace juce
{
// The overlay that draws the dashed, marching ring around the focused control: the window moves
// the focused control's ring record into it on every tick, and the OpenGL thread hands the record
// to the painter. It takes no clicks and no keyboard focus.
class ZebFocusRingParent : public ZebComponent
{
public:
    class Painter;

    // The overlay reaches this far past the focused control on every side.
    static constexpr int margin = 8;

    ZebFocusRingParent();

    // The ring record of a component that has one.
    static std::shared_ptr<ZebFocusRing::Data> recordOf(Component* component);

    // Message thread, every tick: takes the focused component's record; when it is another one
    // than before, the overlay is marked changed and, around a ring component, placed over it.
    void placeRing(Component* focused);
    // Repaints while a record is present and once more after it went (or when forced).
    bool updateFrame(bool force) override;
    // OpenGL thread, every frame: gives the painter the current record (the defaults without one)
    // when it differs from the one drawn last.
    void handOverRecord();

    const std::shared_ptr<Painter> painter;

private:
    std::atomic<std::shared_ptr<ZebFocusRing::Data>> record;
    std::atomic<bool> changed{false};
    // The OpenGL thread's copy of the record drawn last.
    ZebFocusRing::Data lastDrawn;
};

class ZebFocusRingParent::Painter : public ZebSkiaComponent::PainterBase
{
public:
    // Draws the record's ring, its dash moved on by a ninetieth of a period each time.
    void paint(gfx::Canvas* canvas) override;

    // OpenGL thread.
    ZebFocusRing::Data ring;
    // 0 down to -1 over 90 paints, then again.
    float phase = 0.0f;
};
} // namespace juce
