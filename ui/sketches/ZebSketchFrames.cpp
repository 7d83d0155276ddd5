/*
 * Prepares and composites the frames of a sketch, over OpenGL or into a software canvas. Both
 * roads share prepareWidgets, which updates the sketch, sorts out which widgets are active, gives
 * those a render target and updates them. Compositing then walks the active list, renders the
 * widgets that are due and draws the pixels of each, new or kept. It must follow a preparation,
 * because it relies on that list and on the targets. A widget that throws while rendering goes
 * into failedWidgets, which the later checks consult.
 */
#include "ui/sketches/ZebSketchAbstract.h"

#include "ui/foundation/ScopedGLBindings.h"
#include "ui/sketches/SketchRenderTarget.h"
#include "vector/KRNDazFtzSentry.h"

#include <algorithm>
#include <cmath>

using namespace juce::gl;

namespace
{
// The advanced pane's kind of area, and the band it slides into view in (canvas units).
constexpr int paneKind = 4;
constexpr float paneBandLeft = 520.0f;
constexpr float paneBandWidth = 216.0f;
constexpr auto fullRedrawInterval = std::chrono::seconds(1);
} // namespace

void ZebSketchAbstract::prepareFrame(juce::OpenGLContext& context, float zoom, bool resize)
{
    // Creating textures and releasing GL objects below needs this context to be current.
    if (juce::OpenGLContext::getCurrentContext() != &context)
        return;
    const float scale = static_cast<float>(context.getRenderingScale()) * zoom;
    if (resize && gpuContext == nullptr)
        gpuContext = std::make_unique<ZebGPUContext>();
    if (resize)
        gpuContext->renderingScale = scale;
    prepareWidgets(scale, resize, true);
}

void ZebSketchAbstract::prepareSoftwareFrame(float scale, bool resize)
{
    prepareWidgets(scale, resize, false);
}

void ZebSketchAbstract::prepareWidgets(float scale, bool resize, bool withTextures)
{
    // A new scale is taken up only on a resize frame. A layerScale of 0, as a new sketch has,
    // differs from any real scale and so forces the release.
    if (resize && scale != layerScale)
    {
        for (const auto& widget : widgets)
            widget->releaseGPUResources();
        layerScale = scale;
    }
    // Stays in force until the function returns, so it covers the updates of the sketch and of its
    // widgets.
    const vKRN_dazftzSentry denormalsOff;

    const auto now = std::chrono::steady_clock::now();
    // At least once a second the whole sketch is redrawn; the flag stays up until the host
    // finishes the frame.
    if (now - lastFullRedraw >= fullRedrawInterval)
    {
        fullRedraw = true;
        lastFullRedraw = now;
    }
    update(frameStep);

    widgetRendered = false;
    activeWidgets.clear();
    for (const auto& widget : widgets)
    {
        if (isInactive(*widget))
        {
            if (resize)
                widget->releaseGPUResources();
            if (widget->shown)
            {
                widget->shown = false;
                widget->visibilityChanged();
                // Read again because visibilityChanged may have set it back.
                if (widget->shown)
                    widget->needsFullRender = true;
            }
            continue;
        }
        activeWidgets.push_back(widget);
        if (!widget->shown)
        {
            widget->shown = true;
            widget->visibilityChanged();
            if (widget->shown)
                widget->needsFullRender = true;
        }
    }

    for (const auto& widget : activeWidgets)
    {
        // A target made on the software road has no texture, so it is incomplete on the GL road
        // and is replaced. One with a texture still serves the software road.
        if (widget->renderTarget == nullptr || !widget->renderTarget->isComplete(withTextures))
        {
            if (widget->renderTarget != nullptr)
                widget->renderTarget->release();
            widget->renderTarget = std::make_shared<SketchRenderTarget>(widget->layout->bounds, layerScale,
                                                                        withTextures);
            widget->needsFullRender = true;
        }
        widget->update(frameStep);
    }
    afterWidgetsUpdated(frameStep);
}

bool ZebSketchAbstract::isOutsidePane(const KRNSketch& widget) const
{
    if (widget.layout->panel != paneKind)
        return false;
    const float left = widget.layout->bounds.x + paneOffset.load();
    const float right = left + widget.layout->bounds.width;
    // Touching an edge counts as outside. The band runs from 520 to 736: a widget at 600, 100
    // wide, with an offset of -180 spans 420 to 520 and is left out.
    return right <= paneBandLeft || left >= paneBandLeft + paneBandWidth;
}

bool ZebSketchAbstract::isInactive(const KRNSketch& widget) const
{
    if (failedWidgets.contains(widget.sketchId))
        return true;
    if (!widget.layout->paneFlag)
        return false;
    return !paneOpen.load() || isOutsidePane(widget);
}

bool ZebSketchAbstract::takesPart(const KRNSketch& widget, int lowest, int highest, bool withTarget) const
{
    // The failed set is asked again here because a widget may have failed since the active list
    // was built.
    if (failedWidgets.contains(widget.sketchId) || widget.layerGroup < lowest || widget.layerGroup > highest)
        return false;
    // A given target takes only the pane's widgets, the window every other one.
    return (widget.layout->panel == paneKind) == withTarget;
}

bool ZebSketchAbstract::needsRender(KRNSketch& widget) const
{
    // Must come before hasDueLayer, so that layers in animation are counted as due.
    widget.markAnimatingLayers();
    return widget.needsFullRender || widget.dimChanged || widget.hasDueLayer(fullRedraw);
}

bool ZebSketchAbstract::isSettled()
{
    return !widgetRendered && !transition.running.load() && normalisedSmoothed == normalisedTargets &&
           std::none_of(activeWidgets.begin(), activeWidgets.end(), [this](const std::shared_ptr<KRNSketch>& widget) {
               // The second question is put as if a full redraw were on, so a layer due only then
               // also keeps the sketch from settling.
               return needsRender(*widget) || widget->hasDueLayer(true);
           });
}

bool ZebSketchAbstract::renderIfDue(KRNSketch& widget)
{
    if (!needsRender(widget))
        return true;
    // A widget that throws is left out from now on, on either road, and the others go on.
    try
    {
        // Raised before the call, so a widget skipped for its render time counts too. That keeps
        // isSettled false and the frames coming until its average has decayed.
        widgetRendered = true;
        renderWidget(*widget.renderTarget, widget, fullRedraw);
    }
    catch (...)
    {
        markWidgetFailed(widget.sketchId);
        return false;
    }
    return true;
}

void ZebSketchAbstract::composite(ZebRenderTarget* target, int lowest, int highest)
{
    const ScopedGLBindings framebuffer{GL_FRAMEBUFFER_BINDING};
    std::array<GLint, 4> viewport{};
    // Read before any widget renders: it sizes the window target and is put back after each GPU
    // widget, so the caller has to set it before calling.
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (gpuContext == nullptr)
        gpuContext = std::make_unique<ZebGPUContext>();
    ZebRenderTarget window(0, false, {0.0f, 0.0f}, {static_cast<float>(viewport[2]), static_cast<float>(viewport[3])});
    gpuContext->pushRenderTarget(target != nullptr ? target : &window);

    for (const auto& widget : activeWidgets)
    {
        if (!takesPart(*widget, lowest, highest, target != nullptr) || widget->renderTarget == nullptr)
            continue;
        bool rendered = true;
        if (settings.gpu)
        {
            const ScopedGLBindings bindings{GL_FRAMEBUFFER_BINDING, GL_TEXTURE_BINDING_2D, GL_VERTEX_ARRAY_BINDING};
            rendered = renderIfDue(*widget);
            // The scoped bindings name framebuffer, texture and vertex array, so viewport and
            // blend state are set again by hand before the quad is drawn.
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            glBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
        }
        else
            rendered = renderIfDue(*widget);
        // A widget that was not due or was skipped for its render time returns true, and its
        // earlier pixels are drawn again.
        if (!rendered || !widget->renderTarget->isComplete(true))
            continue;
        glEnable(GL_BLEND);
        // The source colour counts as already multiplied by its alpha: 0.5 with alpha 0.5 over 0.4
        // gives 0.5 + 0.4 * 0.5 = 0.7.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gpuContext->quad->drawTexture(*widget->renderTarget->texture);
    }
    gpuContext->popRenderTarget();
}

void ZebSketchAbstract::compositeSoftware(gfx::Canvas& window)
{
    for (const auto& widget : activeWidgets)
    {
        if (!takesPart(*widget, INT_MIN, INT_MAX, false) || widget->renderTarget == nullptr)
            continue;
        if (!renderIfDue(*widget) || !widget->renderTarget->isComplete(false))
            continue;
        const SketchRenderTarget& target = *widget->renderTarget;
        // The origin is a whole window pixel, so the image lands on the pixel grid without
        // resampling.
        window.drawImage(*target.surface->makeImageSnapshot(), target.originX, target.originY);
    }
}

void ZebSketchAbstract::renderWidget(SketchRenderTarget& target, KRNSketch& widget, bool fullRedrawNow)
{
    if (!target.isComplete(target.texture != nullptr))
        return;
    // The redraw flags stay set while skipping, so the widget catches up later. With a smoothing
    // of 0.9, an average of 5 falls to 4.5 and 4.05 on two skipped frames, and the third renders
    // under the default budget.
    if (widget.averageRenderTime >= renderBudget)
    {
        widget.averageRenderTime *= widget.renderTimeSmoothing;
        return;
    }
    gfx::Canvas& canvas = *target.canvas();
    // The whole target is wiped, so render has to paint the complete widget even when a single
    // layer is due.
    canvas.clear(gfx::kColorTransparent);
    const double start = renderClock();
    const int saved = canvas.save();
    widget.render(&canvas, fullRedrawNow);
    target.upload();
    const auto elapsed = static_cast<float>(renderClock() - start);
    // The old average weighs renderTimeSmoothing: with 0.9, an average of 2 and a frame of 4 give
    // (2 - 4) * 0.9 + 4 = 2.2. The upload is part of the measured time.
    widget.averageRenderTime = (widget.averageRenderTime - elapsed) * widget.renderTimeSmoothing + elapsed;
    widget.needsFullRender = false;
    widget.dimChanged = false;
    canvas.restoreToCount(saved);
}
