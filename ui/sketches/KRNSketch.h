#pragma once

#include "dsp/KRNChecked.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"
#include "product/SketchFrames.h"
#include "product/SketchLayouts.h"
#include "ui/sketches/SketchChanges.h"
#include "vector/KRNArray.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace juce
{
class ZebSketchControl;
}

struct SketchRenderTarget;

// Draws a layer's pixels into a target canvas: (target, paint or null, sampling).
using CanvasDrawFunction = std::function<void(gfx::Canvas*, const gfx::Paint*, gfx::Sampling)>;

// The base of every visualisation widget: one visualisation area of the window, drawn as a stack
// of offscreen layers. Once per frame on the OpenGL thread the sketch steps the widget, has it
// redraw the layers that are dirty or animate and composite all of them into the widget's render
// target; clean layers are composited as they stand. Input queries run on the message thread
// under the host's mutex. The fields are the host's and the sketch's to set.
class KRNSketch
{
public:
    // One offscreen layer. It is never copied or moved once made: its default compositor and
    // surface drawer point at it.
    struct SkiaDrawLayer
    {
        enum State : int
        {
            clean = 0,
            dirty = 1,
            redrawNow = 2,
        };

        SkiaDrawLayer();
        SkiaDrawLayer(const SkiaDrawLayer&) = delete;
        SkiaDrawLayer& operator=(const SkiaDrawLayer&) = delete;

        // 2 asks for a raster surface; every surface here is one.
        int surfaceMode = 0;
        std::shared_ptr<gfx::Surface> surface;
        KRNArray<char> pixels;
        std::function<void(gfx::Canvas*)> draw;
        int state = clean;
        // Asked every frame; true marks the layer for a redraw.
        std::function<bool()> animates;
        gfx::Sampling sampling = gfx::Sampling::Nearest;
        gfx::Paint paint;
        bool usePaint = false;
        // Neither redrawn nor composited while metering is off.
        bool meteringLayer = false;
        // Redrawn when due, never composited.
        bool hidden = false;
        std::function<void(gfx::Canvas*, CanvasDrawFunction&)> compositor;
        CanvasDrawFunction surfaceDrawer;
    };

    struct Options
    {
        std::uint8_t reserved = 0;
        // Set: partial frames redraw only layers in state redrawNow.
        std::uint8_t onlyRedrawNowOnPartialFrames = 0;
    };

    struct FocusRing
    {
        std::uint32_t colour = 0; // ARGB
        gfx::Rect rect;           // sketch coordinates
        float corner = 0.0f;
    };

    // Throws std::out_of_range "map::at:  key not found" for an id without a layout.
    explicit KRNSketch(int id);
    KRNSketch(int id, Options options);
    virtual ~KRNSketch();

    KRNSketch(const KRNSketch&) = delete;
    KRNSketch& operator=(const KRNSketch&) = delete;

    // Layers.
    void setLayerCount(unsigned n);
    void defineSkiaDrawLayer(unsigned n, std::function<void(gfx::Canvas*)> draw);
    void defineSkiaDrawLayerAnimatesContinuously(unsigned n);
    // Makes the layer's raster surface of the target's size and transform when it has none.
    static void ensureLayerSurface(SkiaDrawLayer& layer, gfx::Canvas& target);

    // Per-frame operations (OpenGL thread); dt is always 1/60 s.
    virtual void update(float dt);
    virtual void releaseGPUResources();
    virtual FocusRing getFocusRing() const;
    virtual void render(gfx::Canvas* target, bool fullRedraw);
    virtual void resetMeters() {}
    virtual void visibilityChanged() {}
    virtual void themeChanged() {}
    virtual void setFocusedControl(int index) { focusedControl = index; }
    virtual void meteringChanged() {}
    void setDimmed(bool on);

    // Input (message thread). Type 0 enter, 1 exit, 2 down, 3 up, 4 move, 5 drag; positions in
    // the widget's coordinates.
    virtual bool mouseEvent(int type, const juce::MouseEvent& event, std::vector<SketchChange>& changes);
    virtual void keyPressed(const juce::KeyPress& key, std::vector<int>& changedParameters);
    // The layout's focus parameter and its valid flag.
    virtual KRNChecked<int> getFocusParameter() const;
    virtual KRNChecked<juce::MouseCursor> getMouseCursor() const { return {}; }
    // Keys that reach a sketch-driven control of this widget.
    virtual bool controlKeyPressed(const juce::KeyPress&, juce::Component*) { return false; }
    virtual bool controlKeyStateChanged(bool, juce::Component*) { return false; }
    // Inside the layout's size, edges included.
    virtual bool contains(float x, float y) const;
    void collectSketchControls(const std::vector<std::shared_ptr<juce::Component>>& components);
    void setLayersHidden(bool hidden);

    // The layer is redrawn by render in this frame.
    bool layerDue(const SkiaDrawLayer& layer, bool fullRedraw) const;
    // Any layer is due by its state (host's render decision).
    bool hasDueLayer(bool fullRedrawRequested) const;
    // Marks the layers whose animation predicate answers true.
    void markAnimatingLayers();

    const int sketchId;
    const Options options;
    const SketchLayout* const layout;
    const bool inStrip;
    std::vector<std::shared_ptr<juce::ZebSketchControl>> sketchControls;
    float renderTimeSmoothing = 0.7356422f;
    bool needsFullRender = false;
    bool dimChanged = false;
    int layerGroup = 0;
    int language = 12;
    bool darkColours = false;
    bool metering = true;
    bool keyMode = false;
    int focusedControl = -1;
    bool shown = false;
    bool dimRequest = false;
    bool dimmed = false;
    // The sketch's control state for this id (dims the widget with the dim request).
    bool controlState = false;
    std::shared_ptr<SketchRenderTarget> renderTarget;
    std::deque<SkiaDrawLayer> layers;
    float averageRenderTime = 0.0f;

private:
    bool stateDue(int state, bool fullRedraw) const;
};

// Draws one line of text in the numbers font, aligned in the box (0 left, 2 right, otherwise
// centred) and centred vertically on the cap height; answers the text's box relative to its
// baseline origin (0, -cap height, width, 0).
gfx::Rect drawTextLabel(gfx::Canvas* canvas, const char* text, gfx::Color colour, int alignment, gfx::Rect box,
                        float size);

// The area's frame in the area's own coordinates.
gfx::Rect frameInArea(const SketchLayout& layout, const SketchFrame& frame);

// base to the power exponent by squaring.
int intPow(int base, unsigned exponent);
