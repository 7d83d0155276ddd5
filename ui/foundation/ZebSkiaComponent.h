#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gfx
{
class Canvas;
}

namespace juce
{
// A component whose pixels come from a painter on the OpenGL thread, never from juce's paint:
// the painter paints into the component's own texture and the textures are composited in the
// order of the component tree. The message thread decides when the component looks different,
// hands the new drawing state to the painter and marks the scaffold dirty; the OpenGL thread
// reaches the component only through its scaffold (ZebScaffold.h).
class ZebSkiaComponent : public Component
{
public:
    class PainterBase;
    class Scaffold;

    // Opaque to juce, with a new scaffold: dirty and changed, opacity 1.
    ZebSkiaComponent();
    ~ZebSkiaComponent() override;

    // Hands a new painter to the OpenGL thread and marks the scaffold dirty; the previous painter
    // goes with whichever thread drops its last reference. Message thread, at any time.
    void setPainter(std::shared_ptr<PainterBase> painter);

    void visibilityChanged() override;
    void alphaChanged() override;
    // Painting is the painter's.
    void paint(Graphics&) override {}

    // Shared with the composition trees, so it may outlive the component by a frame.
    const std::shared_ptr<Scaffold> scaffold;
};

// Paints one component into its texture, on the OpenGL thread. Made by its component with
// std::make_shared and handed over with setPainter; afterwards the component reaches it only
// through the data path it keeps (a data mover, atomics, the scaffold's colours).
class ZebSkiaComponent::PainterBase
{
public:
    PainterBase() = default;
    PainterBase(const PainterBase&) = delete;
    PainterBase& operator=(const PainterBase&) = delete;
    virtual ~PainterBase() = default;

    // The canvas is cleared and clipped to the visible part, in component units.
    virtual void paint(gfx::Canvas* canvas) = 0;
};
} // namespace juce
