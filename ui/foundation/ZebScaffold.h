#pragma once

#include "dsp/KRNChecked.h"
#include "platform/gfx/Surface.h"
#include "ui/foundation/ZebColorPalette.h"
#include "ui/foundation/ZebSkiaComponent.h"
#include "vector/KRNArray.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ZebGPUContext;
class ZebRenderTarget;
class ZebScaffoldRoad;
class ZebTexture;
struct ZebSoftwareLayer;
struct ZebSoftwareTexture;

namespace juce
{
class ZebLookAndFeelWrapper;

// The render state of one drawn component that its painting and compositing need on the OpenGL
// thread: the copy of its place in the composition tree, its raster pixels, its texture and,
// while it is translucent, the layer its subtree is composited into; also its colour overrides.
//
// Every frame the compositing thread syncs the newest published tree into the scaffolds, then
// prepares each scaffold (texture and pixels of the right size, layer when translucent, repaint
// when dirty, re-clipped or settled after a move) and composites the tree. Where the pixels go
// after a repaint is the road's (ZebScaffoldRoad.h): textures on the GL road, images drawn into a
// raster canvas on the software road; everything else is the same on both.
class ZebSkiaComponent::Scaffold
{
public:
    struct Node;

    Scaffold();
    // Requests the release of its GPU objects; any thread.
    ~Scaffold();

    Scaffold(const Scaffold&) = delete;
    Scaffold& operator=(const Scaffold&) = delete;

    // The painter must be called again (any thread).
    void markDirty() { dirty.exchange(true); }

    // Copies the node into the scaffold and its children into theirs, noting a changed child list.
    static void sync(Scaffold& scaffold, const Node& node);
    // prepare of the scaffold, then of its descendants, in tree order. Nothing without a context.
    static void prepareTree(Scaffold& scaffold, ZebScaffoldRoad& road);
    static void prepareTree(Scaffold& scaffold, ZebGPUContext* gpu);
    void prepare(ZebScaffoldRoad& road);
    // Something that affects compositing changed here or below since the last composite.
    bool needsComposite() const;
    // Draws the scaffold and then its children, each above its parent, into the road's current
    // target; a translucent scaffold's subtree goes through its layer.
    static void compositeTree(Scaffold& scaffold, ZebScaffoldRoad& road);
    static void compositeTree(Scaffold& scaffold, ZebGPUContext* gpu);
    // The compositing thread's part of a frame for the newest published tree: the sync of every
    // root, then the preparation of every root's tree, then the composite of every root's tree.
    static void compositeRoots(const std::vector<Node>& roots, ZebScaffoldRoad& road);

    // The override's colour of the id, else the look-and-feel's, else 0. Any thread, no lock.
    std::uint32_t getColour(int id) const;
    // Stores an override colour (message thread); does not mark the scaffold dirty.
    void setColour(int id, std::uint32_t colour);

    // Something that affects compositing changed; compositing thread only.
    bool changed = true;
    std::atomic<bool> dirty{true};

    // The node's fields as of the last sync.
    float opacity = 1.0f;
    bool visible = false;
    int focusRelation = 0;
    Rectangle<int> bounds;
    Point<float> position;
    Rectangle<float> clip;
    std::vector<Node> children;

    // The raster pixels the painter paints into: B, G, R, A bytes, premultiplied.
    KRNArray<char> pixels;
    std::shared_ptr<gfx::Surface> surface;
    // The component size and pixel scale the texture was made for.
    int lastWidth = 0;
    int lastHeight = 0;
    float lastOpacity = 1.0f;
    float lastScale = 1.0f;
    // 0 while the texture content matches its place; 1 to 3 while a moved texture waits for its
    // repaint at the new sub-pixel offset.
    int framesSinceMove = 0;
    // Window pixels: the component's top-left as of the last prepare; the clip and the sub-pixel
    // offset the content was painted with.
    KRNChecked<Point<float>> renderPosition;
    KRNChecked<Rectangle<float>> lastClip;
    KRNChecked<Point<float>> fraction;

    std::atomic<std::shared_ptr<PainterBase>> painter;

    // The GL road's texture and layer; the GPU context owns them.
    std::weak_ptr<ZebTexture> texture;
    std::weak_ptr<ZebRenderTarget> renderTarget;
    // The software road's counterparts.
    std::shared_ptr<ZebSoftwareTexture> softwareTexture;
    std::shared_ptr<ZebSoftwareLayer> softwareLayer;

    // Serialises setColour.
    std::mutex mutex;
    std::atomic<std::shared_ptr<ZebColorPalette>> colourOverrides;
    // The look-and-feel's palette is the fallback for colours.
    const std::shared_ptr<ZebLookAndFeelWrapper> lookAndFeel;

private:
    void repaint(ZebScaffoldRoad& road, Point<float> renderPixels, bool recreated);
};

// One entry of the composition tree: a plain value; a copy copies the children and shares the
// scaffolds.
struct ZebSkiaComponent::Scaffold::Node
{
    std::shared_ptr<Scaffold> scaffold;
    // The component's own alpha, not multiplied by its parents'.
    float opacity = 1.0f;
    bool visible = false;
    // 1: the component has the keyboard focus; 2: a descendant has it; 0 otherwise.
    int focusRelation = 0;
    // In the parent.
    Rectangle<int> bounds;
    // The top-left in the editor's coordinates (positions and transforms of the component and its
    // ancestors below the editor applied).
    Point<float> position;
    // The visible part, in the component's own coordinates.
    Rectangle<float> clip;
    std::vector<Node> children;
};
} // namespace juce
