// One frame of the window's composition road, the same frame on both roads in one run:
//   Road/GL        the tree synced into the scaffolds, prepared (one component dirty, so one
//                  repaint and one texture upload) and composited as textured quads into a
//                  window-sized framebuffer, on Mesa's software rasteriser in a surfaceless EGL
//                  context (no display needed); each iteration waits for GL to finish
//   Road/Software  the same steps with the software compositor: one repaint, the textures drawn
//                  as images into a window-sized raster canvas
// The tree: 6 panels of 9 controls each, 60 drawn components filling the 736 x 382 window at
// pixel scale 2 (1472 x 764 pixels), one panel translucent (composited through a layer). Compare
// medians of interleaved repetitions (--benchmark_repetitions=15
// --benchmark_enable_random_interleaving=true); the last line of the run gives the ratio of the
// software road's median to the GL road's. Design aim: 8 ms each, half a 60 Hz frame.
#include "bench/MedianRatio.h"
#include "bench/SurfacelessGL.h"
#include "platform/gfx/Gfx.h"
#include "ui/foundation/ZebGLRoad.h"
#include "ui/foundation/ZebRenderTarget.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZebSoftwareCompositor.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace juce::gl;

namespace
{
using Scaffold = juce::ZebSkiaComponent::Scaffold;
using Node = Scaffold::Node;

constexpr int windowWidth = 736, windowHeight = 382;
constexpr float pixelScale = 2.0f;
constexpr int pixelWidth = 1472, pixelHeight = 764;

// A control's look: a filled and outlined rounded rectangle and a value arc.
class ControlPainter : public juce::ZebSkiaComponent::PainterBase
{
public:
    ControlPainter(float width, float height, gfx::Color colour) : width(width), height(height), colour(colour) {}

    void paint(gfx::Canvas* canvas) override
    {
        gfx::Paint paint;
        paint.antiAlias = true;
        paint.color = colour;
        const auto body = gfx::RRect::MakeRectXY(gfx::Rect::MakeXYWH(2, 2, width - 4, height - 4), 6, 6);
        canvas->drawRRect(body, paint);
        paint.style = gfx::PaintStyle::Stroke;
        paint.strokeWidth = 1.5f;
        paint.color = 0xFFFFFFFFu;
        canvas->drawRRect(body, paint);
        gfx::Path arc;
        arc.moveTo(width * 0.2f, height * 0.7f);
        arc.quadTo(width * 0.5f, height * 0.1f, width * 0.8f, height * 0.7f);
        paint.strokeWidth = 3.0f;
        canvas->drawPath(arc, paint);
    }

private:
    const float width, height;
    const gfx::Color colour;
};

std::shared_ptr<Scaffold> drawnScaffold(juce::Rectangle<int> bounds, gfx::Color colour)
{
    auto scaffold = std::make_shared<Scaffold>();
    scaffold->painter.store(std::make_shared<ControlPainter>(static_cast<float>(bounds.getWidth()),
                                                             static_cast<float>(bounds.getHeight()), colour));
    return scaffold;
}

Node nodeOf(std::shared_ptr<Scaffold> scaffold, juce::Rectangle<int> bounds, juce::Point<float> position, float opacity)
{
    return {std::move(scaffold), opacity, true, 0, bounds, position, bounds.withZeroOrigin().toFloat(), {}};
}

// 6 panels (3 x 2) of 3 x 3 controls; the fourth panel at opacity 0.8.
struct WindowTree
{
    WindowTree()
    {
        constexpr int panelWidth = windowWidth / 3, panelHeight = windowHeight / 2;
        constexpr int controlWidth = panelWidth / 3 - 8, controlHeight = panelHeight / 3 - 8;
        for (int panel = 0; panel < 6; ++panel)
        {
            const juce::Rectangle<int> panelBounds((panel % 3) * panelWidth, (panel / 3) * panelHeight, panelWidth,
                                                   panelHeight);
            Node node = nodeOf(drawnScaffold(panelBounds, 0xFF303840u), panelBounds,
                               panelBounds.getPosition().toFloat(), panel == 3 ? 0.8f : 1.0f);
            for (int control = 0; control < 9; ++control)
            {
                const juce::Rectangle<int> bounds(4 + (control % 3) * (controlWidth + 8),
                                                  4 + (control / 3) * (controlHeight + 8), controlWidth, controlHeight);
                const auto scaffold = drawnScaffold(bounds,
                                                    0xFF000000u | static_cast<gfx::Color>(0x203A5C * (control + 1)));
                controls.push_back(scaffold);
                node.children.push_back(nodeOf(scaffold, bounds, node.position + bounds.getPosition().toFloat(), 1.0f));
            }
            roots.push_back(std::move(node));
        }
    }

    // The steps of one frame after the tree was published: the next control marked dirty (as
    // its component's frame update would), the sync, the preparation and the composite.
    void frame(ZebScaffoldRoad& road)
    {
        controls[next++ % controls.size()]->markDirty();
        Scaffold::compositeRoots(roots, road);
    }

    std::vector<Node> roots;
    std::vector<std::shared_ptr<Scaffold>> controls;
    std::size_t next = 0;
};

void RoadGL(benchmark::State& state)
{
    makeSurfacelessContextCurrent();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const juce::ScopedJuceInitialiser_GUI juce;
    ZebGPUContext gpu;
    gpu.renderingScale = pixelScale;
    // The window's framebuffer: there is none without a surface, so a framebuffer of its size.
    const auto window = ZebRenderTarget::withNewFramebuffer({0, 0}, {pixelWidth, pixelHeight});
    window->attachTexture();
    {
        WindowTree tree;
        const auto frame = [&] {
            gpu.pushRenderTarget(window.get());
            glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            ZebGLRoad road(gpu);
            tree.frame(road);
            gpu.popRenderTarget();
            glFinish();
        };
        // The first frame makes every texture and paints everything.
        frame();
        for (auto _ : state)
            frame();
    }
    window->release();
    gpu.releaseAll();
}

void RoadSoftware(benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto surface = gfx::Surface::MakeRaster(pixelWidth, pixelHeight);
    gfx::Canvas& canvas = *surface->getCanvas();
    WindowTree tree;
    const auto frame = [&] {
        canvas.clear(0xFF333333u);
        ZebSoftwareCompositor road(canvas, pixelScale, 1.0f);
        tree.frame(road);
    };
    frame();
    for (auto _ : state)
        frame();
}
} // namespace

BENCHMARK(RoadGL)->Name("Road/GL")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoadSoftware)->Name("Road/Software")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    MedianRatioReporter reporter("Road/GL", "GL", "Road/Software", "software");
    return MedianRatioReporter::run(argc, argv, reporter);
}
