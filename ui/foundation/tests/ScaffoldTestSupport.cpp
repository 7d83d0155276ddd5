/*
 * Renders component trees for tests along an OpenGL road and a software road, giving both results
 * as an RGBAImage so that they can be compared pixel by pixel. publishTree turns a tree into
 * scaffold nodes, which GLCompositor::frame or softwareFrame then hands to the same compositeRoots
 * call with a different road. The GL side keeps one ZebGPUContext from frame to frame and creates,
 * uses and destroys it inside jobs run through its window.
 */
#include "ui/foundation/tests/ScaffoldTestSupport.h"

#include "platform/gfx/Gfx.h"
#include "ui/foundation/ZebGLRoad.h"
#include "ui/foundation/ZebScaffoldNodes.h"
#include "ui/foundation/ZebSoftwareCompositor.h"
#include "ui/foundation/tests/GPUTestSupport.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <algorithm>

using namespace juce::gl;

JuceDesktop::JuceDesktop() : display(testDisplay()) {}

void FillPainter::paint(gfx::Canvas* canvas)
{
    ++paints;
    canvas->drawPaint(fill(fillColour));
    // A disc colour of 0 means no disc. Otherwise the disc spans x 4.5 to 19.5 and y 1.5 to 16.5
    // in the canvas's units.
    if (discColour != 0)
    {
        gfx::Paint disc = fill(discColour);
        disc.antiAlias = true;
        canvas->drawCircle(12.0f, 9.0f, 7.5f, disc);
    }
}

DrawnBox::DrawnBox(juce::Component* parent, juce::Rectangle<int> bounds, std::uint32_t fill, std::uint32_t disc)
    : painter(std::make_shared<FillPainter>(fill, disc))
{
    setBounds(bounds);
    setPainter(painter);
    if (parent != nullptr)
        parent->addAndMakeVisible(this);
    else
        setVisible(true);
}

std::vector<ScaffoldNode> publishTree(juce::Component& root)
{
    std::vector<ScaffoldNode> nodes;
    juce::collectScaffoldNodes(nodes, root);
    return nodes;
}

GLCompositor::GLCompositor(int width_, int height_) : width(width_), height(height_), window(width_, height_)
{
    window.run([this] { gpu = std::make_unique<ZebGPUContext>(); });
}

GLCompositor::~GLCompositor()
{
    // The context gives up its resources before it is destroyed, and both happen in a window job.
    // The window still exists here because members are destroyed after this body.
    window.run([this] {
        gpu->releaseAll();
        gpu.reset();
    });
}

RGBAImage GLCompositor::frame(const std::vector<ScaffoldNode>& roots, float renderingScale, float zoom)
{
    RGBAImage drawn;
    window.run([&] {
        gpu->renderingScale = renderingScale;
        gpu->zoom = zoom;
        WindowFrame target(*gpu, width, height);
        ZebGLRoad road(*gpu);
        juce::ZebSkiaComponent::Scaffold::compositeRoots(roots, road);
        // The pixels are read while the frame target is still in scope; drawn outlives the job
        // that fills it.
        drawn = target.read();
    });
    return drawn;
}

void GLCompositor::run(const std::function<void(ZebGPUContext&)>& job)
{
    window.run([&] { job(*gpu); });
}

RGBAImage softwareFrame(const std::vector<ScaffoldNode>& roots, int width, int height, float renderingScale, float zoom)
{
    const auto surface = gfx::Surface::MakeRaster(width, height);
    gfx::Canvas& canvas = *surface->getCanvas();
    // Pixels that no node covers stay opaque black, which SoftwareCompositeTests relies on outside
    // the panel.
    canvas.clear(gfx::kColorBlack);
    ZebSoftwareCompositor road(canvas, renderingScale, zoom);
    juce::ZebSkiaComponent::Scaffold::compositeRoots(roots, road);
    const auto snapshot = surface->makeImageSnapshot();
    RGBAImage image{width, height, {}};
    // Each packed 32-bit colour is split into its channels, keeping the order of the snapshot's
    // pixels.
    for (const std::uint32_t pixel : snapshot->pixels())
        image.pixels.push_back(rgba(static_cast<int>(gfx::ColorGetR(pixel)), static_cast<int>(gfx::ColorGetG(pixel)),
                                    static_cast<int>(gfx::ColorGetB(pixel)), static_cast<int>(gfx::ColorGetA(pixel))));
    return image;
}
