/*
 * Paints components through a cached image that the drawing layer fills and juce then draws. Image
 * and surface are rebuilt together when the size or scale changes; otherwise they are reused and
 * only the content is painted anew. The second class hands mouse presses and enablement changes to
 * shared helpers.
 */
#include "ui/foundation/ZebSkiaJuceComponent.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebSkiaDrawing.h"

#include <cmath>

namespace juce
{
void ZebSkiaJuceComponent::paint(Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int width = getWidth();
    const int height = getHeight();
    if (!image.isValid() || width != imageWidth || height != imageHeight || scale != imageScale)
    {
        imageWidth = width;
        imageHeight = height;
        // The surface points into the old image's memory, so it goes before the image is replaced.
        surface.reset();
        if (width == 0 || height == 0)
        {
            imageScale = 1.0f;
            image = Image();
            return;
        }
        image = makeSkiaImage(static_cast<int>(std::ceil(static_cast<float>(width) * scale)),
                              static_cast<int>(std::ceil(static_cast<float>(height) * scale)), false);
        imageScale = scale;
        surface = surfaceOverImage(image);
        if (surface == nullptr)
            return;
        // Applied once per surface; the save and restore around each paint keep transforms made in
        // paintSkia from adding up.
        surface->getCanvas()->scale(scale, scale);
    }
    if (surface == nullptr)
        return;

    gfx::Canvas& canvas = *surface->getCanvas();
    canvas.save();
    canvas.clear(gfx::kColorTransparent);
    paintSkia(&canvas);
    imagePixelsChanged(image);
    drawScaledImage(g, image, 0.0f, 0.0f, scale);
    canvas.restore();
}

void ZebTempJuceSkiaComponent::mouseDown(const MouseEvent& event)
{
    passMouseDownToParent(*this, event);
}

void ZebTempJuceSkiaComponent::enablementChanged()
{
    applyEffectiveEnablement(*this, enablementSignal);
}
} // namespace juce
