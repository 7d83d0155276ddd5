/*
 * Composites scaffolds into a raster canvas through a stack of targets. Textures and layers live
 * in the scaffolds and so can outlast the compositor, which holds just the scales and the stack.
 * Drawing goes to the top of the stack: beginLayer pushes a layer, the subtree is drawn into it,
 * endLayer pops it and keeps a snapshot, and drawLayer puts that snapshot into the target below.
 * Each beginLayer needs its endLayer, or later drawing lands in the wrong target.
 */
#include "ui/foundation/ZebSoftwareCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ZebSoftwareCompositor::ZebSoftwareCompositor(gfx::Canvas& window, float renderingScale, float zoom)
    : scale(renderingScale), zoomFactor(zoom), targets{{&window, {}}}
{
}

bool ZebSoftwareCompositor::hasTexture(const Scaffold& scaffold) const
{
    return scaffold.softwareTexture != nullptr;
}

void ZebSoftwareCompositor::makeTexture(Scaffold& scaffold, int width, int height)
{
    // There is no image until upload, and drawTexture draws nothing before that.
    scaffold.softwareTexture = std::make_shared<ZebSoftwareTexture>(ZebSoftwareTexture{width, height, nullptr, {}});
}

void ZebSoftwareCompositor::releaseTexture(Scaffold& scaffold)
{
    scaffold.softwareTexture.reset();
}

bool ZebSoftwareCompositor::hasLayer(const Scaffold& scaffold) const
{
    return scaffold.softwareLayer != nullptr;
}

void ZebSoftwareCompositor::makeLayer(Scaffold& scaffold)
{
    scaffold.softwareLayer = std::make_shared<ZebSoftwareLayer>();
    // Without a texture the layer gets no surface here; a later resizeLayer has to make it.
    if (const auto& texture = scaffold.softwareTexture)
    {
        scaffold.softwareLayer->position = texture->position;
        resizeLayer(scaffold, texture->width, texture->height);
    }
}

void ZebSoftwareCompositor::resizeLayer(Scaffold& scaffold, int width, int height)
{
    scaffold.softwareLayer->surface = gfx::Surface::MakeRaster(width, height);
    // The old snapshot has the old size; with none, drawLayer draws nothing until the next
    // endLayer.
    scaffold.softwareLayer->content.reset();
}

void ZebSoftwareCompositor::releaseLayer(Scaffold& scaffold)
{
    scaffold.softwareLayer.reset();
}

void ZebSoftwareCompositor::setLayerAlpha(Scaffold& scaffold, float alpha)
{
    scaffold.softwareLayer->alpha = alpha;
}

void ZebSoftwareCompositor::place(Scaffold& scaffold, float x, float y)
{
    if (scaffold.softwareTexture != nullptr)
        scaffold.softwareTexture->position = {x, y};
    if (scaffold.softwareLayer != nullptr)
        scaffold.softwareLayer->position = {x, y};
}

void ZebSoftwareCompositor::upload(Scaffold& scaffold, float x, float y)
{
    if (auto& texture = scaffold.softwareTexture)
    {
        std::vector<std::uint32_t> copy(static_cast<std::size_t>(texture->width * texture->height));
        // A copy, so repainting the scaffold's pixels leaves the image alone. pixels must hold at
        // least width x height entries of four bytes.
        std::memcpy(copy.data(), scaffold.pixels.data(), copy.size() * sizeof(std::uint32_t));
        texture->image = std::make_shared<const gfx::Image>(texture->width, texture->height, std::move(copy));
    }
    place(scaffold, x, y);
}

void ZebSoftwareCompositor::drawTexture(const Scaffold& scaffold)
{
    if (const auto& texture = scaffold.softwareTexture; texture != nullptr && texture->image != nullptr)
        draw(*texture->image, texture->position, nullptr);
}

void ZebSoftwareCompositor::beginLayer(Scaffold& scaffold)
{
    ZebSoftwareLayer& layer = *scaffold.softwareLayer;
    gfx::Canvas* canvas = layer.surface != nullptr ? layer.surface->getCanvas() : nullptr;
    if (canvas != nullptr)
        canvas->clear(gfx::kColorTransparent);
    // Pushed even without a canvas, so that the pop in endLayer stays matched; draw skips such a
    // target.
    targets.push_back({canvas, layer.position});
}

void ZebSoftwareCompositor::endLayer(Scaffold& scaffold)
{
    targets.pop_back();
    ZebSoftwareLayer& layer = *scaffold.softwareLayer;
    if (layer.surface != nullptr)
        layer.content = layer.surface->makeImageSnapshot();
}

void ZebSoftwareCompositor::drawLayer(const Scaffold& scaffold)
{
    const ZebSoftwareLayer& layer = *scaffold.softwareLayer;
    if (layer.content == nullptr)
        return;
    gfx::Paint paint;
    // The opacity goes into the top byte: 0.5 gives 127.5, rounded to 128, so 0x80000000.
    paint.color = static_cast<gfx::Color>(std::lround(std::clamp(layer.alpha, 0.0f, 1.0f) * 255.0f)) << 24;
    draw(*layer.content, layer.position, &paint);
}

void ZebSoftwareCompositor::draw(const gfx::Image& image, ZebGPUPoint position, const gfx::Paint* paint) const
{
    // Positions are window pixels, while a layer's canvas starts at the layer's own place: an
    // image at (45, 26) in a layer at (30, 20) is drawn at (15, 6).
    const Target& target = targets.back();
    if (target.canvas != nullptr)
        target.canvas->drawImage(image, position.x - target.origin.x, position.y - target.origin.y,
                                 gfx::Sampling::Linear, paint);
}
