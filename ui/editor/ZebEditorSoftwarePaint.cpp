/*
 * Paints the window through juce's Graphics while the render mode is software. tick() hands the
 * current nodes to repaintDirtyRegions(), which only marks areas for repainting; juce then calls
 * paintOverChildren(), which draws the layout image, the sketch and the nodes in that order. A
 * layout change travels from layoutChanged through backdropStale to a forced updateBackdrop().
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebSkiaDrawing.h"
#include "ui/foundation/ZebSoftwareCompositor.h"

#include <chrono>
#include <utility>

namespace juce
{
namespace
{
// The window area of a node and of every dirty node below it that has to be painted again.
void collectDirtyAreas(const ZebAudioProcessorEditor::Node& node, float zoom, RectangleList<float>& areas)
{
    // The position is already in window units and only the clip is zoomed: position 100 and clip x
    // 10 at zoom 1.5 give 115.
    if (node.scaffold != nullptr && node.scaffold->dirty.load())
        areas.addWithoutMerging({node.position.x + node.clip.getX() * zoom, node.position.y + node.clip.getY() * zoom,
                                 node.clip.getWidth() * zoom, node.clip.getHeight() * zoom});
    for (const auto& child : node.children)
        collectDirtyAreas(child, zoom, areas);
}
} // namespace

void ZebAudioProcessorEditor::paintOverChildren(Graphics& g)
{
    if (renderMode.load() != software)
        return;
    // The software road stands in for the OpenGL renderer: its frames go into the same load meter.
    if (windowLoad != nullptr)
        windowLoad->begin(std::chrono::steady_clock::now());
    g.fillAll(Colour::fromFloatRGBA(0.2f, 0.2f, 0.2f, 1.0f));
    const float windowZoom = zoom.load();
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The exchange clears the flag, so one layout change forces one new backdrop.
    updateBackdrop(pixelScale, std::exchange(backdropStale, false));
    if (const std::shared_ptr<const Image> layouts = backdrop.load())
        drawScaledImage(g, *layouts, 0.0f, 0.0f, pixelScale);
    focusRingOverlay->handOverRecord();
    std::vector<Node> nodes;
    // Collected afresh, because juce can ask for a paint between two ticks.
    collectDirtyRegions(nodes, *this, {});
    const Rectangle<float> area = g.getClipBounds().toFloat();
    drawSkiaIntoGraphics(
        g,
        [&](gfx::Canvas* canvas) {
            // Makes one canvas unit a physical pixel, then moves the clip's corner to the origin:
            // at pixel scale 2 a clip starting at 50 shifts by 100 pixels.
            canvas->scale(1.0f / pixelScale, 1.0f / pixelScale);
            canvas->translate(-area.getX() * pixelScale, -area.getY() * pixelScale);
            // A modal form's backdrop hides the visualisations.
            if (!modalViewer->showing.load())
                sketchHost.paintSketch(*canvas, pixelScale * windowZoom);
            ZebSoftwareCompositor road(*canvas, pixelScale, windowZoom);
            ZebSkiaComponent::Scaffold::compositeRoots(nodes, road);
        },
        area);
    framesDrawn.fetch_add(1);
    if (windowLoad != nullptr)
        windowLoad->end(std::chrono::steady_clock::now(), 1, loadMeterFrameRate);
}

bool ZebAudioProcessorEditor::repaintDirtyRegions(const std::vector<Node>& nodes)
{
    if (layoutChanged.exchange(false))
    {
        backdropStale = true;
        repaint();
        return true;
    }
    RectangleList<float> areas;
    for (const auto& node : nodes)
        collectDirtyAreas(node, zoom.load(), areas);
    // Rounded outwards and widened by one: a span from 10.4 to 20.2 becomes 10 to 21, then 9 to
    // 22.
    for (const auto& area : areas)
        repaint(area.getSmallestIntegerContainer().expanded(1));
    return !areas.isEmpty();
}
} // namespace juce
