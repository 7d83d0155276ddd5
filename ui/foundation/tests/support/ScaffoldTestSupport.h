#pragma once

// What the drawn-component tests share: a painter that fills its component and counts its paints,
// drawn boxes, and one frame of the composition road on the GL and on the software compositor.

#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebGPUContext.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZebScaffoldRoad.h"
#include "ui/foundation/tests/support/GLTestWindow.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using ScaffoldNode = juce::ZebSkiaComponent::Scaffold::Node;

// juce's GUI on the test's X server, for tests that need the desktop (the shared look-and-feel
// installs itself there) but no window.
struct JuceDesktop
{
    // The server first, so that juce finds DISPLAY set.
    const std::string& display;
    juce::ScopedJuceInitialiser_GUI juce;

    JuceDesktop();
};

// Fills the visible part of its component with one colour (0xAARRGGBB, not premultiplied) and
// draws an anti-aliased disc of a second colour into it; counts its paints.
class FillPainter : public juce::ZebSkiaComponent::PainterBase
{
public:
    FillPainter(std::uint32_t fill, std::uint32_t disc) : fillColour(fill), discColour(disc) {}
    void paint(gfx::Canvas* canvas) override;

    const std::uint32_t fillColour;
    const std::uint32_t discColour;
    std::atomic<int> paints{0};
};

// A drawn component with a FillPainter, added to a parent when one is given.
class DrawnBox : public juce::ZebComponent
{
public:
    DrawnBox(juce::Component* parent, juce::Rectangle<int> bounds, std::uint32_t fill, std::uint32_t disc = 0);

    int paints() const { return painter->paints.load(); }

    const std::shared_ptr<FillPainter> painter;
};

// The composition tree below the root, as the editor publishes it.
std::vector<ScaffoldNode> publishTree(juce::Component& root);

// Frames of the GL road on a test window: each frame clears the window to opaque black and
// composites the tree (premultiplied blending); the GPU context lives across frames.
class GLCompositor
{
public:
    GLCompositor(int width, int height);
    ~GLCompositor();

    // Composites the tree at the scale and zoom and returns the window's pixels.
    RGBAImage frame(const std::vector<ScaffoldNode>& roots, float renderingScale = 1.0f, float zoom = 1.0f);
    // Runs a job on the OpenGL thread with the GPU context.
    void run(const std::function<void(ZebGPUContext&)>& job);

    const int width;
    const int height;

private:
    GLTestWindow window;
    std::unique_ptr<ZebGPUContext> gpu;
};

// One frame of the software road into a width x height canvas cleared to opaque black.
RGBAImage softwareFrame(const std::vector<ScaffoldNode>& roots, int width, int height, float renderingScale = 1.0f,
                        float zoom = 1.0f);
