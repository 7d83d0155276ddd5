/*
 * Allocates, fills and deletes one GL texture, whose id stays non-zero from construction until
 * release.
 */
#include "ui/foundation/ZebTexture.h"

#include "ui/foundation/ScopedGLBindings.h"

using namespace juce::gl;

ZebTexture::ZebTexture(int width_, int height_)
    : width(width_), height(height_), quadSize{static_cast<float>(width_), static_cast<float>(height_)}
{
    const ScopedGLBindings bindings{GL_TEXTURE_BINDING_2D};
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter expects mipmaps; with only level 0 allocated, the texture
    // would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The null pointer reserves storage only: the texels are undefined until an upload or a render
    // writes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void ZebTexture::upload(const void* pixels, float x, float y)
{
    const ScopedGLBindings bindings{GL_TEXTURE_BINDING_2D};
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    position = {x, y};
}

void ZebTexture::release()
{
    if (id != 0)
        glDeleteTextures(1, &id);
    // With the id at zero, a second release deletes nothing.
    id = 0;
}
