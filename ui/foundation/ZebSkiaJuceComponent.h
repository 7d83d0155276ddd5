#pragma once

#include "signals/ZebSignals.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gfx
{
class Canvas;
class Surface;
} // namespace gfx

namespace juce
{
// A component that juce paints (into the editor's background image), drawn with the drawing
// layer: paintSkia paints into an image at the graphics context's pixel scale, kept while the
// component's size and the scale stay, which is then drawn into the component.
class ZebSkiaJuceComponent : public Component
{
public:
    void paint(Graphics& g) override;
    // Paints the component in its own units onto a cleared canvas.
    virtual void paintSkia([[maybe_unused]] gfx::Canvas* canvas) {}

private:
    std::shared_ptr<gfx::Surface> surface;
    float imageScale = 1.0f;
    Image image;
    int imageWidth = 0;
    int imageHeight = 0;
};

// A juce-painted component with the interface of the drawn ZebComponent, so the editor treats
// both families alike.
class ZebTempJuceSkiaComponent : public ZebSkiaJuceComponent
{
public:
    virtual void popupMenuDismissed() {}
    virtual bool updateFrame([[maybe_unused]] bool force) { return false; }

    void mouseDown(const MouseEvent& event) override;
    void enablementChanged() override;

    ZebSignals::Signal<void()> enablementSignal;
};
} // namespace juce
