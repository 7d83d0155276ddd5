#pragma once

#include "ui/foundation/Shader.h"
#include "ui/foundation/ZebGL.h"
#include "ui/foundation/ZebGPUGeometry.h"
#include "ui/foundation/ZebTexture.h"

#include <memory>

// Draws a texture as one textured quad into the current render target, with the one program and
// the one vertex array of its GPU context; per draw only the uniforms change. Colours are
// premultiplied; the caller sets the blending. OpenGL thread only.
class SingleQuadRender
{
public:
    SingleQuadRender();

    // Draws the texture's quad at its position, less the target's origin. The program stays in
    // use and the texture bound (to unit 0).
    void drawTexture(const ZebTexture& texture);

    // Deletes the program, the vertex array and both buffers (the GL context is closing or being
    // replaced).
    void release();

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // The current render target's viewport.
    unsigned viewportWidth = 0;
    unsigned viewportHeight = 0;
    std::shared_ptr<Shader> shader;
    // Where the current render target's pixel (0, 0) lies in window pixels.
    ZebGPUPoint origin;
};
