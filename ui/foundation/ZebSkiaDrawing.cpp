/*
 * Lets the drawing layer paint where juce is painting, by way of an image both can reach. The
 * image is made, a surface is laid over its memory, the caller paints, juce is told of the change,
 * and the image is drawn scaled back to the units of the graphics context. The helpers can also be
 * called singly, in that same order.
 */
#include "ui/foundation/ZebSkiaDrawing.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"

#include <cmath>

void drawSkiaIntoGraphics(juce::Graphics& g, const std::function<void(gfx::Canvas*)>& draw, juce::Rectangle<float> area)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (area.getWidth() == 0.0f || area.getHeight() == 0.0f)
        return;
    // Rounded up to whole units and then to whole pixels: a width of 10.2 at scale 1.5 gives 11
    // units, 16.5 and so 17 pixels.
    const auto width = static_cast<int>(std::ceil(std::ceil(area.getWidth()) * scale));
    const auto height = static_cast<int>(std::ceil(std::ceil(area.getHeight()) * scale));
    juce::Image image = makeSkiaImage(width, height, true);
    {
        const auto surface = surfaceOverImage(image);
        if (surface == nullptr)
            return;
        gfx::Canvas* canvas = surface->getCanvas();
        canvas->scale(scale, scale);
        draw(canvas);
    }
    imagePixelsChanged(image);
    drawScaledImage(g, image, area.getX(), area.getY(), scale);
}

juce::Image makeSkiaImage(int width, int height, bool clear)
{
    // The software type is named so that the pixels lie in ordinary memory, whatever juce's native
    // image type is.
    return juce::Image(juce::Image::ARGB, width, height, clear, juce::SoftwareImageType());
}

std::shared_ptr<gfx::Surface> surfaceOverImage(juce::Image& image)
{
    if (!image.isValid())
        return nullptr;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    const auto surface = gfx::Surface::MakeRasterDirect(image.getWidth(), image.getHeight(), pixels.data,
                                                        static_cast<std::size_t>(pixels.lineStride));
    return surface != nullptr && surface->getCanvas() != nullptr ? surface : nullptr;
}

void imagePixelsChanged(juce::Image& image)
{
    if (auto* pixelData = image.getPixelData())
        pixelData->sendDataChangeMessage();
}

void drawScaledImage(juce::Graphics& g, const juce::Image& image, float x, float y, float scale)
{
    const juce::Graphics::ScopedSaveState saved(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    // Dividing by scale maps one image pixel to one physical pixel: 17 pixels at 1.5 cover about
    // 11.33 units.
    g.drawImage(image,
                {x, y, static_cast<float>(image.getWidth()) / scale, static_cast<float>(image.getHeight()) / scale},
                juce::RectanglePlacement::stretchToFit);
}
