/*
 * Draws the window through OpenGL and paints the layout image that the software road uses too.
 * updateBackdrop() paints both layouts into an image and publishes it in backdrop. renderOpenGL()
 * runs the queued jobs, tests the context until a first frame has completed, and calls
 * renderFrame(), which copies that image to the window and puts the sketch and the nodes published
 * by tick() over it. A failed test or framebuffer sets the mode to software, and tick() does the
 * rest.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebEditorRules.h"
#include "ui/foundation/ZebGLRoad.h"
#include "ui/foundation/ZebScaffoldNodes.h"

#include <chrono>

namespace juce
{
using namespace gl;

namespace
{
// Counts from the steady clock's epoch, as tick() does, so that the two can be subtracted.
std::int64_t nanoseconds(std::chrono::steady_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

} // namespace

void ZebAudioProcessorEditor::collectDirtyRegions(std::vector<Node>& out, Component& parent,
                                                  KRNChecked<Rectangle<float>> clip)
{
    collectScaffoldNodes(out, parent, clip.isValid() ? std::optional<Rectangle<float>>(clip.value()) : std::nullopt);
}

void ZebAudioProcessorEditor::paintIntoFramebuffer(Component& component, Image& image, float scale, Rectangle<int> area)
{
    Graphics g(image);
    const Graphics::ScopedSaveState saved(g);
    // The scale goes in before the clip, so area is in unscaled units: at scale 2 an area 100 wide
    // covers 200 pixels.
    g.addTransform(AffineTransform::scale(scale));
    g.reduceClipRegion(area);
    component.paintEntireComponent(g, true);
}

bool ZebAudioProcessorEditor::updateBackdrop(float pixelScale, bool force)
{
    const float scale = zoom.load() * pixelScale;
    const Rectangle<int> size(roundToInt(static_cast<float>(getWidth()) * pixelScale),
                              roundToInt(static_cast<float>(getHeight()) * pixelScale));
    const Rectangle<int> content = rootPanel.getBounds();
    if (!force && size == backdropSize && scale == backdropScale && content == backdropContent &&
        backdrop.load() != nullptr)
        return false;
    // The values are kept even for an empty size, which leaves the last image published.
    backdropSize = size;
    backdropScale = scale;
    backdropContent = content;
    if (size.isEmpty())
        return false;
    // A new image each time, since the renderer may still hold the previous one and recognises a
    // change by the pointer.
    auto image = std::make_shared<Image>(Image::ARGB, size.getWidth(), size.getHeight(), true);
    paintIntoFramebuffer(advancedLayout, *image, scale, content);
    paintIntoFramebuffer(basicLayout, *image, scale, content);
    backdrop.store(std::move(image));
    return true;
}

void ZebAudioProcessorEditor::newOpenGLContextCreated()
{
    // What an earlier context left is dropped first; gpuContext is still null the first time,
    // which openGLContextClosing() checks.
    openGLContextClosing();
    // The sketch is built again on the next frame, with its meter listeners and new surfaces.
    sketchHost.openGLContextCreated();
    loadGLExtensionFunctions(glExtensions);
    gpuContext = std::make_unique<ZebGPUContext>();
    gpuContext->zoom = zoom.load();
    // The next tick then paints the backdrop anew and owes the renderer a frame.
    layoutChanged = true;
    contextCreated = true;
}

void ZebAudioProcessorEditor::openGLContextClosing()
{
    framebufferImage = {};
    framebufferBackdrop.reset();
    sketchHost.releaseGLResources();
    if (gpuContext != nullptr)
        gpuContext->releaseAll();
}

void ZebAudioProcessorEditor::renderOpenGL()
{
    const auto start = std::chrono::steady_clock::now();
    // tick() measures from this start to decide whether the renderer needs waking.
    lastRenderTime.exchange(nanoseconds(start));
    renderingScale = openGLContext.getRenderingScale();
    if (windowLoad != nullptr)
        windowLoad->begin(start);

    if (!processor.windowRingB.isConsumerActive())
        processor.windowRingB.setConsumerActive(true);
    processor.windowRingB.drain(this);

    // The newest configuration (the defaults after six frames without any), then the meters.
    sketchHost.takeAudioConfiguration(processor.statusBuffer2.take());
    sketchHost.deliverMeters();

    // The context is tested until a frame completes and renderMode becomes openGL. After a refusal
    // tick() detaches the context.
    if (renderMode.load() != openGL)
    {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!openGLContext.isActive() ||
            !ZebEditorRules::meetsRequiredGLVersion(version, openGLContext.areShadersAvailable()) ||
            (!openGLOnSoftwareRasteriser && ZebEditorRules::isSoftwareRasteriser(renderer)))
        {
            fallBackToSoftware();
            return;
        }
    }

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float windowZoom = zoom.load();
    contextUIScale = windowZoom;
    gpuContext->renderingScale = static_cast<float>(renderingScale.load());
    gpuContext->zoom = windowZoom;

    const Rectangle<int> area(viewport[0], viewport[1], viewport[2], viewport[3]);
    ZebRenderTarget window(0, false, {static_cast<float>(area.getX()), static_cast<float>(area.getY())},
                           {static_cast<float>(area.getWidth()), static_cast<float>(area.getHeight())});
    gpuContext->pushRenderTarget(&window);
    const bool completed = renderFrame(area);
    // Popped before the result is looked at, so an incomplete frame leaves no target behind.
    gpuContext->popRenderTarget();
    if (!completed)
        return;
    renderMode = openGL;
    framesDrawn.fetch_add(1);

    if (windowLoad != nullptr)
        windowLoad->end(std::chrono::steady_clock::now(), 1, loadMeterFrameRate);
}

bool ZebAudioProcessorEditor::renderFrame(const Rectangle<int>& viewport)
{
    glEnable(GL_MULTISAMPLE);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (!updateFramebufferImage())
    {
        fallBackToSoftware();
        return false;
    }

    // Not on the first OpenGL frame: the fallback test may still turn the window to software. Nor
    // under a modal form, whose backdrop hides the visualisations.
    const bool drawSketch = renderMode.load() == openGL && !modalViewer->showing.load();
    const FrameData* frame = frameData.take();
    if (frame == nullptr)
        return false;
    {
        const std::scoped_lock lock(sketchHost.mutex);
        if (sketchHost.hasSketch())
            sketchHost.setPaneOffset(static_cast<float>(frame->paneOffset));
    }
    // Rendered before the layouts are copied to the window and composited afterwards, so the
    // sketch lies on top of them.
    if (drawSketch)
        sketchHost.renderSketch(openGLContext, contextUIScale);

    if (OpenGLFrameBuffer* buffer = OpenGLImageType::getFrameBufferFrom(framebufferImage))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, buffer->getTextureID());
        const Rectangle<int> whole(0, 0, viewport.getWidth(), viewport.getHeight());
        openGLContext.copyTexture(whole, whole, viewport.getWidth(), viewport.getHeight(), false);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    if (drawSketch)
        sketchHost.compositeSketch(openGLContext);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // GL_ONE takes the nodes' colours as already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    focusRingOverlay->handOverRecord();
    ZebGLRoad road(*gpuContext);
    ZebSkiaComponent::Scaffold::compositeRoots(frame->nodes, road);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // While this is false frameWanted() keeps asking for frames, so that running transitions reach
    // their end.
    rendererSettled = !anyScaffoldSettling(frame->nodes) && (!drawSketch || sketchHost.isSettled());
    return true;
}

bool ZebAudioProcessorEditor::updateFramebufferImage()
{
    const std::shared_ptr<const Image> latest = backdrop.load();
    // Having no backdrop yet is not a failure: returning false would turn the window to software.
    if (latest == nullptr || (latest == framebufferBackdrop && framebufferImage.isValid()))
        return true;
    if (!framebufferImage.isValid() || framebufferImage.getBounds() != latest->getBounds() ||
        OpenGLImageType::getFrameBufferFrom(framebufferImage) == nullptr)
        framebufferImage = Image(OpenGLImageType().create(Image::ARGB, latest->getWidth(), latest->getHeight(), true));
    if (!framebufferImage.isValid() || framebufferImage.createLowLevelContext() == nullptr)
        return false;
    framebufferImage.clear(framebufferImage.getBounds());
    {
        Graphics g(framebufferImage);
        g.setImageResamplingQuality(Graphics::lowResamplingQuality);
        g.drawImageAt(*latest, 0, 0);
    }
    // Holding the pointer also keeps its address from being reused by a newer image, which the
    // comparison above would take for the old one.
    framebufferBackdrop = latest;
    sketchHost.surfacesNeedResize = true;
    return true;
}

void ZebAudioProcessorEditor::fallBackToSoftware()
{
    // Only the mode changes, as this also runs on the OpenGL thread; the next tick detaches the
    // context and repaints.
    renderMode = software;
}
} // namespace juce
