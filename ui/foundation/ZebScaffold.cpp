/*
 * Draws trees of components in three passes: node values are copied into the scaffolds, stale
 * pixels are repainted and uploaded, and textures are drawn parent before child. The changed flag
 * ties the passes together: sync, prepare and repaint raise it, drawing clears it, and a layer
 * whose subtree has no raised flag is drawn from what it already holds. Colour overrides are kept
 * apart from this, in a palette that is replaced when an id is added.
 */
#include "ui/foundation/ZebScaffold.h"

#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebGLRoad.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/ZebScaffoldRoad.h"

#include <cmath>

namespace juce
{
namespace
{
// Compares only which scaffolds there are and their order; a child that moved or faded raises its
// own flag in prepare.
bool sameChildScaffolds(const std::vector<ZebSkiaComponent::Scaffold::Node>& a,
                        const std::vector<ZebSkiaComponent::Scaffold::Node>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].scaffold != b[i].scaffold)
            return false;
    return true;
}
} // namespace

ZebSkiaComponent::Scaffold::Scaffold() : lookAndFeel(ZebLookAndFeelWrapper::getShared()) {}

ZebSkiaComponent::Scaffold::~Scaffold()
{
    ZebGLRoad::requestRelease(*this);
}

void ZebSkiaComponent::Scaffold::sync(Scaffold& scaffold, const Node& node)
{
    // Must come before the children are overwritten below, or the old list is lost.
    if (!sameChildScaffolds(scaffold.children, node.children))
        scaffold.changed = true;
    scaffold.opacity = node.opacity;
    scaffold.visible = node.visible;
    scaffold.focusRelation = node.focusRelation;
    scaffold.bounds = node.bounds;
    scaffold.position = node.position;
    scaffold.clip = node.clip;
    scaffold.children = node.children;
    for (const Node& child : node.children)
        sync(*child.scaffold, child);
}

void ZebSkiaComponent::Scaffold::prepareTree(Scaffold& scaffold, ZebScaffoldRoad& road)
{
    scaffold.prepare(road);
    for (const Node& child : scaffold.children)
        prepareTree(*child.scaffold, road);
}

void ZebSkiaComponent::Scaffold::prepareTree(Scaffold& scaffold, ZebGPUContext* gpu)
{
    if (gpu == nullptr)
        return;
    ZebGLRoad road(*gpu);
    prepareTree(scaffold, road);
}

void ZebSkiaComponent::Scaffold::prepare(ZebScaffoldRoad& road)
{
    const float renderingScale = road.renderingScale();
    const float scale = renderingScale * road.zoom();
    const int width = bounds.getWidth();
    const int height = bounds.getHeight();

    bool recreated = false;
    if (!road.hasTexture(*this) || width != lastWidth || height != lastHeight || scale != lastScale)
    {
        changed = true;
        lastWidth = width;
        lastHeight = height;
        lastScale = scale;
        // The new texture has no content yet, so the dirty test below must lead to a repaint in
        // this same call.
        markDirty();
        if (width == 0 || height == 0)
        {
            surface.reset();
            road.releaseTexture(*this);
            road.releaseLayer(*this);
            return;
        }
        // One pixel more each way, for the sub-pixel offset the content is painted at.
        const auto textureWidth = static_cast<int>(std::ceil(static_cast<float>(width) * scale + 1.0f));
        const auto textureHeight = static_cast<int>(std::ceil(static_cast<float>(height) * scale + 1.0f));
        road.makeTexture(*this, textureWidth, textureHeight);
        if (road.hasLayer(*this))
            road.resizeLayer(*this, textureWidth, textureHeight);
        // The surface draws straight into the pixel array, so it goes before the array is
        // allocated anew.
        surface.reset();
        pixels.allocateArray(static_cast<unsigned>(textureWidth * textureHeight * 4));
        surface = gfx::Surface::MakeRasterDirect(textureWidth, textureHeight, pixels.data(),
                                                 static_cast<std::size_t>(textureWidth) * 4);
        if (surface == nullptr || surface->getCanvas() == nullptr)
            return;
        recreated = true;
    }

    // A component shrunk to nothing loses its layer but keeps lastOpacity. When it grows again at
    // the same opacity of 0.5, only the recreated test gets it a new layer.
    if ((recreated && !road.hasLayer(*this)) || opacity != lastOpacity)
    {
        changed = true;
        lastOpacity = opacity;
        if (opacity < 1.0f && !road.hasLayer(*this))
            road.makeLayer(*this);
        if (opacity >= 1.0f && road.hasLayer(*this))
            road.releaseLayer(*this);
    }

    if (surface != nullptr && surface->getCanvas() != nullptr)
    {
        // Cleared before painting, so a mark set while the painter runs survives for the next
        // frame.
        const bool wasDirty = dirty.exchange(false);
        const bool clipChanged = !lastClip.isValid() || lastClip.value() != clip;
        lastClip = clip;
        // The position is in zoomed editor units already: only the rendering scale applies.
        const Point<float> renderPixels = position * renderingScale;
        if (!renderPosition.isValid() || renderPosition.value() != renderPixels)
        {
            renderPosition = renderPixels;
            if (wasDirty || clipChanged)
                repaint(road, renderPixels, recreated);
            else
            {
                // Only moved: the old pixels go to the new place until the move settles.
                changed = true;
                // The texture holds its content shifted by the painted fraction. Painted at 0.25
                // and moved to 10.75, it is placed at 10.5, which puts the content at 10.75. The
                // fraction is set by now, since a new surface is repainted first.
                const Point<float> placed = renderPixels - fraction.value();
                road.place(*this, placed.x, placed.y);
                // Two frames at rest count up to 3 and the third repaints; another move starts
                // again at 1.
                framesSinceMove = 1;
            }
        }
        else if (wasDirty || clipChanged || framesSinceMove >= 3)
            repaint(road, renderPixels, recreated);
        else if (framesSinceMove > 0)
            ++framesSinceMove;
    }

    if (road.hasLayer(*this))
        road.setLayerAlpha(*this, lastOpacity);
}

void ZebSkiaComponent::Scaffold::repaint(ZebScaffoldRoad& road, Point<float> renderPixels, bool recreated)
{
    changed = true;
    // 10.75 splits into 10, where the texture goes, and 0.75, which the canvas adds, so texture
    // pixels lie on window pixels.
    const Point<float> whole(std::trunc(renderPixels.x), std::trunc(renderPixels.y));
    const Point<float> offset = renderPixels - whole;
    bool newCanvas = recreated;
    if (!fraction.isValid() || fraction.value() != offset)
    {
        fraction = offset;
        newCanvas = true;
    }
    gfx::Canvas& canvas = *surface->getCanvas();
    if (newCanvas)
    {
        // Translating before scaling keeps the offset in pixels: at scale 2, 0.5 stays 0.5 instead
        // of becoming 1.
        canvas.resetMatrix();
        canvas.translate(offset.x, offset.y);
        canvas.scale(lastScale, lastScale);
    }
    framesSinceMove = 0;

    canvas.save();
    // Cleared before clipping, so old pixels outside a smaller clip are wiped too.
    canvas.clear(gfx::kColorTransparent);
    canvas.clipRect(gfx::Rect::MakeXYWH(clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight()),
                    gfx::ClipOp::Intersect, true);
    // The loaded pointer keeps the painter alive during the call; with no painter the texture
    // stays transparent.
    if (const auto current = painter.load())
        current->paint(&canvas);
    canvas.restore();

    road.upload(*this, whole.x, whole.y);
}

bool ZebSkiaComponent::Scaffold::needsComposite() const
{
    if (changed)
        return true;
    for (const Node& child : children)
        if (child.scaffold->needsComposite())
            return true;
    return false;
}

void ZebSkiaComponent::Scaffold::compositeTree(Scaffold& scaffold, ZebScaffoldRoad& road)
{
    const auto drawSubtree = [&] {
        road.drawTexture(scaffold);
        scaffold.changed = false;
        for (const Node& child : scaffold.children)
            compositeTree(*child.scaffold, road);
    };
    if (!road.hasLayer(scaffold))
    {
        drawSubtree();
        return;
    }
    // The layer keeps its content while nothing in the subtree changed.
    if (scaffold.needsComposite())
    {
        // A translucent descendant with no change in its own subtree is drawn here from its kept
        // layer.
        road.beginLayer(scaffold);
        drawSubtree();
        road.endLayer(scaffold);
    }
    road.drawLayer(scaffold);
}

void ZebSkiaComponent::Scaffold::compositeTree(Scaffold& scaffold, ZebGPUContext* gpu)
{
    if (gpu == nullptr)
        return;
    ZebGLRoad road(*gpu);
    compositeTree(scaffold, road);
}

void ZebSkiaComponent::Scaffold::compositeRoots(const std::vector<Node>& roots, ZebScaffoldRoad& road)
{
    // The order matters: prepare reads the synced fields, and compositing reads the flags that
    // prepare raises.
    for (const Node& root : roots)
        sync(*root.scaffold, root);
    for (const Node& root : roots)
        prepareTree(*root.scaffold, road);
    for (const Node& root : roots)
        compositeTree(*root.scaffold, road);
}

std::uint32_t ZebSkiaComponent::Scaffold::getColour(int id) const
{
    if (const auto overrides = colourOverrides.load(); overrides != nullptr && overrides->contains(id))
        return overrides->getColour(id);
    return lookAndFeel->lookAndFeel().palette.getColour(id);
}

void ZebSkiaComponent::Scaffold::setColour(int id, std::uint32_t colour)
{
    // Without the lock two callers could copy the same old palette, and the later store would drop
    // the other's new id.
    const std::scoped_lock lock(mutex);
    const auto overrides = colourOverrides.load();
    if (overrides != nullptr && overrides->contains(id))
    {
        if (overrides->getColour(id) != colour)
            overrides->storeColour(id, colour);
        return;
    }
    // A new id goes into a fresh palette, so a reader holding the old one is undisturbed.
    ZebColorPalette::Pairs pairs = overrides != nullptr ? overrides->toPairs() : ZebColorPalette::Pairs{};
    pairs.emplace_back(id, colour);
    colourOverrides.store(std::make_shared<ZebColorPalette>(pairs));
}
} // namespace juce
