/*
 * Carries out the scaffolds' texture and layer operations on GPU objects. New objects go to the
 * GPU context, which keeps them alive, and the scaffold gets a weak reference that each operation
 * locks first; most do nothing when the object is gone. Releasing sets a flag and drops the
 * reference, and the GL objects are freed later, when the context's target stack empties.
 */
#include "ui/foundation/ZebGLRoad.h"

using namespace juce::gl;

namespace
{
template <typename Object>
void requestReleaseOf(std::weak_ptr<Object>& reference)
{
    // The flag goes up before the reference is dropped, since afterwards the scaffold has no way
    // to reach the object.
    if (const auto object = reference.lock())
        object->releaseRequested.store(true);
    reference.reset();
}

void placeLayer(ZebRenderTarget& layer, float x, float y)
{
    layer.position = {x, y};
    // Drawing a layer draws its colour texture, so the texture needs the layer's position too.
    if (layer.colourTexture != nullptr)
        layer.colourTexture->position = {x, y};
}
} // namespace

void ZebGLRoad::requestRelease(Scaffold& scaffold)
{
    requestReleaseOf(scaffold.texture);
    requestReleaseOf(scaffold.renderTarget);
}

bool ZebGLRoad::hasTexture(const Scaffold& scaffold) const
{
    // Turns false as soon as a release is requested, although the context may still hold the
    // texture until the frame ends.
    return !scaffold.texture.expired();
}

void ZebGLRoad::makeTexture(Scaffold& scaffold, int width, int height)
{
    auto texture = std::make_shared<ZebTexture>(width, height);
    // The context's list has to take the texture: the scaffold's reference is weak, so the texture
    // would otherwise die when this function returns.
    gpu.addObject(texture);
    // The old texture is just flagged here, so replacing one in mid-frame deletes no GL object
    // still in use.
    requestReleaseOf(scaffold.texture);
    scaffold.texture = texture;
}

void ZebGLRoad::releaseTexture(Scaffold& scaffold)
{
    requestReleaseOf(scaffold.texture);
}

bool ZebGLRoad::hasLayer(const Scaffold& scaffold) const
{
    return !scaffold.renderTarget.expired();
}

void ZebGLRoad::makeLayer(Scaffold& scaffold)
{
    // A layer covers the same area as the scaffold's texture; without a texture it starts at the
    // origin with size 0 x 0.
    const auto texture = scaffold.texture.lock();
    const ZebGPUPoint position = texture != nullptr ? texture->position : ZebGPUPoint{};
    const ZebGPUSize size = texture != nullptr ? texture->quadSize : ZebGPUSize{};
    auto layer = ZebRenderTarget::withNewFramebuffer(position, size);
    layer->attachTexture();
    gpu.addObject(layer);
    scaffold.renderTarget = layer;
}

void ZebGLRoad::resizeLayer(Scaffold& scaffold, int width, int height)
{
    if (const auto layer = scaffold.renderTarget.lock())
    {
        layer->size = {static_cast<float>(width), static_cast<float>(height)};
        layer->attachTexture();
    }
}

void ZebGLRoad::releaseLayer(Scaffold& scaffold)
{
    requestReleaseOf(scaffold.renderTarget);
}

void ZebGLRoad::setLayerAlpha(Scaffold& scaffold, float alpha)
{
    if (const auto layer = scaffold.renderTarget.lock(); layer != nullptr && layer->colourTexture != nullptr)
        layer->colourTexture->extraAlpha = alpha;
}

void ZebGLRoad::place(Scaffold& scaffold, float x, float y)
{
    if (const auto texture = scaffold.texture.lock())
        texture->position = {x, y};
    if (const auto layer = scaffold.renderTarget.lock())
        placeLayer(*layer, x, y);
}

void ZebGLRoad::upload(Scaffold& scaffold, float x, float y)
{
    if (const auto texture = scaffold.texture.lock())
        texture->upload(scaffold.pixels.data(), x, y);
    if (const auto layer = scaffold.renderTarget.lock())
        placeLayer(*layer, x, y);
}

void ZebGLRoad::drawTexture(const Scaffold& scaffold)
{
    if (const auto texture = scaffold.texture.lock())
        gpu.quad->drawTexture(*texture);
}

void ZebGLRoad::beginLayer(Scaffold& scaffold)
{
    const auto layer = scaffold.renderTarget.lock();
    gpu.pushRenderTarget(layer.get());
    // Starts the layer fully transparent, so nothing drawn into it earlier shows through.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ZebGLRoad::endLayer(Scaffold&)
{
    gpu.popRenderTarget();
}

void ZebGLRoad::drawLayer(const Scaffold& scaffold)
{
    if (const auto layer = scaffold.renderTarget.lock(); layer != nullptr && layer->colourTexture != nullptr)
        gpu.quad->drawTexture(*layer->colourTexture);
}
