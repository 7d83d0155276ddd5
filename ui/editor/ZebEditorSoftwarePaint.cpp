#include "ui/editor/ZebAudioProcessorEditor.h"

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebSkiaDrawing.h"
#include "ui/foundation/ZebSoftwareCompositor.h"

namespace juce
{
namespace
{
// The window area of a node and of every dirty node below it that has to be painted again.
void collectDirtyAreas(const ZebAudioProcessorEditor::Node& node, float zoom, RectangleList<float>& areas)
{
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
    g.fillAll(Colour::fromFloatRGBA(0.2f, 0.2f, 0.2f, 1.0f));
    const float windowZoom = zoom.load();
    {
        const Graphics::ScopedSaveState saved(g);
        g.addTransform(AffineTransform::scale(windowZoom));
        advancedLayout.paintEntireComponent(g, true);
        basicLayout.paintEntireComponent(g, true);
    }
    focusRingOverlay->handOverRecord();
    std::vector<Node> nodes;
    collectDirtyRegions(nodes, *this, {});
    const Rectangle<float> area = g.getClipBounds().toFloat();
    drawSkiaIntoGraphics(
        g,
        [&](gfx::Canvas* canvas) {
            const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
            canvas->scale(1.0f / scale, 1.0f / scale);
            canvas->translate(-area.getX() * scale, -area.getY() * scale);
            sketchHost.paintRasterLayers(canvas);
            ZebSoftwareCompositor road(*canvas, scale, windowZoom);
            ZebSkiaComponent::Scaffold::compositeRoots(nodes, road);
        },
        area);
}

void ZebAudioProcessorEditor::repaintDirtyRegions(const std::vector<Node>& nodes)
{
    if (layoutChanged.exchange(false))
    {
        repaint();
        return;
    }
    RectangleList<float> areas;
    for (const auto& node : nodes)
        collectDirtyAreas(node, zoom.load(), areas);
    for (const auto& area : areas)
        repaint(area.getSmallestIntegerContainer().expanded(1));
}
} // namespace juce
