/*
 * Keeps a widget's picture as a stack of raster layers and redraws only those that are due.
 * Widgets register draw functions; state changes, animation predicates or a full render make a
 * layer due, and render first refreshes the due layers, then composites the visible ones through a
 * frame clip and optional dimming. Each surface is made on first use with the target's size and
 * transform and stays until releaseGPUResources. The rest is default behaviour for widgets to
 * override.
 */
#include "ui/sketches/KRNSketch.h"

#include "ui/controls/ZebSketchControl.h"
#include "ui/sketches/SketchRenderTarget.h"

#include <algorithm>
#include <cstddef>

KRNSketch::SkiaDrawLayer::SkiaDrawLayer()
    : compositor([this](gfx::Canvas* target, CanvasDrawFunction& drawer) {
          drawer(target, usePaint ? &paint : nullptr, sampling);
      }),
      surfaceDrawer([this](gfx::Canvas* target, const gfx::Paint* withPaint, gfx::Sampling withSampling) {
          target->save();
          // The layer's contents were already drawn through the target's transform at its pixel
          // size; leaving the matrix in place would apply the transform twice.
          target->resetMatrix();
          surface->draw(target, 0.0f, 0.0f, withSampling, withPaint);
          target->restore();
      })
{
}

KRNSketch::KRNSketch(int id) : KRNSketch(id, Options{}) {}

KRNSketch::KRNSketch(int id, Options options_)
    : sketchId(id), options(options_), layout(&sketchLayouts.at(id)), inStrip(isStripSketch(*layout))
{
}

KRNSketch::~KRNSketch() = default;

void KRNSketch::setLayerCount(unsigned n)
{
    // A deque grows and shrinks at its end without moving the remaining layers, whose compositor
    // and surface drawer hold their addresses.
    while (layers.size() < n)
        layers.emplace_back();
    while (layers.size() > n)
        layers.pop_back();
    // Existing layers are reset too, so a widget has to set its own metering flags after this
    // call.
    for (SkiaDrawLayer& layer : layers)
        layer.meteringLayer = layout->layerFlag;
}

void KRNSketch::defineSkiaDrawLayer(unsigned n, std::function<void(gfx::Canvas*)> draw)
{
    while (layers.size() < std::size_t{n} + 1)
        layers.emplace_back();
    SkiaDrawLayer& layer = layers[n];
    // Makes the new content due even in partial frames that skip layers which are merely dirty.
    layer.state = SkiaDrawLayer::redrawNow;
    layer.meteringLayer = layout->layerFlag;
    layer.draw = std::move(draw);
}

void KRNSketch::defineSkiaDrawLayerAnimatesContinuously(unsigned n)
{
    if (layers.empty())
        return;
    layers.at(n).animates = [] { return true; };
}

void KRNSketch::ensureLayerSurface(SkiaDrawLayer& layer, gfx::Canvas& target)
{
    // An existing surface is kept whatever the target's size; a new size takes effect only after
    // the surface has been released.
    if (layer.surface != nullptr)
        return;
    // There is no GPU drawing layer: every layer is a raster surface over memory of its own.
    const gfx::LayerSize size = target.getBaseLayerSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // Four bytes per pixel: 400 x 300 takes 480000 bytes in rows of 1600. The surface draws
    // straight into this memory, which must outlive it.
    layer.pixels = KRNArray<char>(static_cast<unsigned>(size.width * size.height * 4));
    layer.surface = gfx::Surface::MakeRasterDirect(size.width, size.height, layer.pixels.data(),
                                                   static_cast<std::size_t>(size.width) * 4);
    if (layer.surface == nullptr)
        return;
    if (gfx::Canvas* canvas = layer.surface->getCanvas())
    {
        // Lets the draw functions work in the widget's coordinates instead of pixels.
        canvas->concat(target.getLocalToDevice());
        canvas->clear(gfx::kColorTransparent);
    }
}

void KRNSketch::update(float) {}

void KRNSketch::releaseGPUResources()
{
    if (renderTarget != nullptr)
        renderTarget->release();
    renderTarget.reset();
    for (SkiaDrawLayer& layer : layers)
    {
        // The surface goes before the memory it draws into.
        layer.surface.reset();
        layer.pixels.freeArray();
    }
}

KRNSketch::FocusRing KRNSketch::getFocusRing() const
{
    return {};
}

bool KRNSketch::stateDue(int state, bool fullRedraw) const
{
    if (options.onlyRedrawNowOnPartialFrames != 0 && !fullRedraw)
        return state == SkiaDrawLayer::redrawNow;
    return state == SkiaDrawLayer::dirty || state == SkiaDrawLayer::redrawNow;
}

bool KRNSketch::layerDue(const SkiaDrawLayer& layer, bool fullRedraw) const
{
    // needsFullRender overrides both the layer's state and the metering condition.
    return needsFullRender || (stateDue(layer.state, fullRedraw) && layer.draw && !(layer.meteringLayer && !metering));
}

bool KRNSketch::hasDueLayer(bool fullRedrawRequested) const
{
    // A metering layer waits while metering is off: rendering would draw nothing new.
    return std::any_of(layers.begin(), layers.end(), [&](const SkiaDrawLayer& layer) {
        // needsFullRender has no part in this answer, unlike in layerDue.
        return stateDue(layer.state, fullRedrawRequested) && !(layer.meteringLayer && !metering);
    });
}

// Belongs after update and before render, once per frame: a predicate may have side effects.
// KRNStereoscope's, for example, records the look it reports as changed, so asking again at once
// would answer false.
void KRNSketch::markAnimatingLayers()
{
    for (SkiaDrawLayer& layer : layers)
        if (layer.animates && layer.animates())
            layer.state = SkiaDrawLayer::redrawNow;
}

void KRNSketch::render(gfx::Canvas* target, bool fullRedraw)
{
    for (SkiaDrawLayer& layer : layers)
    {
        if (!layerDue(layer, fullRedraw))
            continue;
        ensureLayerSurface(layer, *target);
        gfx::Canvas* canvas = layer.surface != nullptr ? layer.surface->getCanvas() : nullptr;
        // The layer keeps its state here, so a later render tries again.
        if (canvas == nullptr)
            continue;
        // Draw functions start from an empty layer; a widget that builds on its last picture must
        // keep a copy itself.
        canvas->clear(gfx::kColorTransparent);
        layer.draw(canvas);
        layer.state = SkiaDrawLayer::clean;
    }

    const int saved = target->saveCount();
    target->save();
    if (const std::optional<SketchFrame> frame = sketchFrame(layout->id))
        target->clipRRect(
            gfx::RRect::MakeRectXY(frameInArea(*layout, *frame), frame->cornerRadius, frame->cornerRadius),
            gfx::ClipOp::Intersect, true);
    // Dims the finished stack as one group to 40 %, so that overlapping layers do not show through
    // each other. restoreToCount ends this group together with the clip.
    if (dimmed)
        target->saveLayerAlpha(102.0f / 255.0f);
    for (SkiaDrawLayer& layer : layers)
    {
        if (layer.surface == nullptr || layer.surface->getCanvas() == nullptr || layer.hidden ||
            (layer.meteringLayer && !metering))
            continue;
        layer.compositor(target, layer.surfaceDrawer);
    }
    target->restoreToCount(saved);
}

gfx::Rect frameInArea(const SketchLayout& layout, const SketchFrame& frame)
{
    // A frame at x = 110 in an area that starts at 100 gets x = 10.
    return gfx::Rect::MakeXYWH(frame.rect.x - layout.bounds.x, frame.rect.y - layout.bounds.y, frame.rect.width,
                               frame.rect.height);
}

void KRNSketch::setDimmed(bool on)
{
    if (on == dimRequest)
        return;
    dimRequest = on;
    const bool was = dimmed;
    dimmed = on;
    // Raised only when dimmed really flips, and not cleared here.
    if (dimmed != was)
        dimChanged = true;
}

bool KRNSketch::mouseEvent(int, const juce::MouseEvent&, std::vector<SketchChange>&)
{
    return false;
}

void KRNSketch::keyPressed(const juce::KeyPress&, std::vector<int>&) {}

KRNChecked<int> KRNSketch::getFocusParameter() const
{
    return {layout->focusParameter, layout->hasFocusParameter};
}

bool KRNSketch::contains(float x, float y) const
{
    const float width = layout->bounds.width;
    const float height = layout->bounds.height;
    // Otherwise an area without size would still contain the point (0, 0).
    if (width <= 0.0f || height <= 0.0f)
        return false;
    return x >= 0.0f && x <= width && y >= 0.0f && y <= height;
}

void KRNSketch::collectSketchControls(const std::vector<std::shared_ptr<juce::Component>>& components)
{
    for (const auto& component : components)
    {
        auto control = std::dynamic_pointer_cast<juce::ZebSketchControl>(component);
        if (control == nullptr)
            continue;
        const auto& served = layout->controlParameters;
        // Keeps only controls whose parameter this layout serves. They are appended, so collecting
        // the same components twice would list them twice.
        if (std::find(served.begin(), served.end(), static_cast<std::int32_t>(control->getParameterIndex())) !=
            served.end())
            sketchControls.push_back(std::move(control));
    }
}

void KRNSketch::setLayersHidden(bool hidden)
{
    for (SkiaDrawLayer& layer : layers)
        layer.hidden = hidden;
    // Hiding changes no layer's state, so without this flag nothing would ask for a new composite.
    needsFullRender = true;
}
