/*
 * Ties a framebuffer to the colour texture drawn into it: a layer gets its framebuffer first, its
 * texture from attachTexture, and gives up both in release.
 */
#include "ui/foundation/ZebRenderTarget.h"

#include "ui/foundation/ScopedGLBindings.h"

using namespace juce::gl;

ZebRenderTarget::ZebRenderTarget(GLuint framebuffer_, bool ownsFramebuffer_, ZebGPUPoint position_, ZebGPUSize size_)
    : framebuffer(framebuffer_), ownsFramebuffer(ownsFramebuffer_), position(position_), size(size_)
{
}

std::shared_ptr<ZebRenderTarget> ZebRenderTarget::withNewFramebuffer(ZebGPUPoint position, ZebGPUSize size)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    return std::make_shared<ZebRenderTarget>(framebuffer, true, position, size);
}

void ZebRenderTarget::attachTexture()
{
    // True for the window's target and for an owned one after its release.
    if (framebuffer == 0)
        return;
    const ScopedGLBindings bindings{GL_FRAMEBUFFER_BINDING};
    releaseColourTexture();
    colourTexture = std::make_shared<ZebTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    colourTexture->position = position;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture->id, 0);
    colourTexture->flipY = true;
}

void ZebRenderTarget::release()
{
    // A framebuffer that is not owned is left alone, and the zero keeps a second release from
    // deleting again.
    if (ownsFramebuffer && framebuffer != 0)
    {
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
    releaseColourTexture();
}

void ZebRenderTarget::releaseColourTexture()
{
    // Released explicitly because another holder of the shared pointer could keep the object alive
    // past the reset.
    if (colourTexture != nullptr)
        colourTexture->release();
    colourTexture.reset();
}
