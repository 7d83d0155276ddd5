/*
 * Keeps one unit quad in GL buffers and stretches it over each texture's rectangle in the vertex
 * shader. The constructor compiles the program and records the buffer layout in a vertex array;
 * drawTexture then only sets uniforms, binds the texture and draws. The viewport size and origin
 * are read at each draw, so they must describe the current target before drawTexture is called.
 * After release() the GL names are 0 and nothing here builds them again.
 */
#include "ui/foundation/SingleQuadRender.h"

#include "ui/foundation/ScopedGLBindings.h"

#include <array>

using namespace juce::gl;

namespace
{
// Window y points down, GL y up: the quad hangs down from Loc.y. TextureScale.z = 1 reads the
// texture bottom-up (a render target's colour texture).
constexpr const char* vertexShader = R"(#version 330 core
in vec3 position;
in vec2 texcoord_in;
uniform vec4 Loc;
uniform vec2 ViewportSize;
uniform vec2 TextureOffset;
uniform vec3 TextureScale;
out vec2 texcoord;
void main()
{
    vec2 t = vec2(texcoord_in.x, texcoord_in.y + TextureScale.z - 2.0 * texcoord_in.y * TextureScale.z);
    texcoord = (t + TextureOffset) * TextureScale.xy;
    vec2 p = ((Loc.xy + Loc.zw * position.xy) / ViewportSize) * 2.0 - 1.0;
    gl_Position = vec4(p.x, p.y, position.z, 1.0);
}
)";

// Colours are premultiplied, so the extra alpha scales all four channels.
constexpr const char* fragmentShader = R"(#version 330 core
in vec2 texcoord;
uniform sampler2D Texture;
uniform float ExtraAlpha;
out vec4 colour;
void main()
{
    colour = texture(Texture, texcoord) * ExtraAlpha;
}
)";

// The unit quad from its top-left corner: positions, then texture coordinates.
constexpr std::array<GLfloat, 12> quadPositions = {0, 0, 0, 1, -1, 0, 0, -1, 0, 1, 0, 0};
constexpr std::array<GLfloat, 8> quadTexcoords = {0, 0, 1, 1, 0, 1, 1, 0};
// Two triangles share the diagonal from top left (0) to bottom right (1). Both wind clockwise with
// y up, so back-face culling with GL's default front face would drop them.
constexpr std::array<GLuint, 6> quadIndices = {0, 1, 2, 0, 3, 1};
// Positions take 12 floats, 48 bytes; the texture coordinates follow from byte 48 and end at byte
// 80.
constexpr GLsizeiptr positionBytes = sizeof(quadPositions);
constexpr GLsizeiptr texcoordBytes = sizeof(quadTexcoords);
} // namespace

SingleQuadRender::SingleQuadRender()
{
    // Puts the caller's bindings back on every way out, the early return included. The element
    // buffer binding belongs to the vertex array, so it is read here, before the quad's own array
    // is bound.
    const ScopedGLBindings bindings{GL_VERTEX_ARRAY_BINDING, GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING};
    shader = std::make_shared<Shader>(vertexShader, fragmentShader);

    glGenBuffers(1, &indexBuffer);
    glGenBuffers(1, &vertexBuffer);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, positionBytes + texcoordBytes, nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, positionBytes, quadPositions.data());
    glBufferSubData(GL_ARRAY_BUFFER, positionBytes, texcoordBytes, quadTexcoords.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices.data(), GL_STATIC_DRAW);

    const GLint position = glGetAttribLocation(shader->program, "position");
    // GL answers -1 when the program did not link or has no such attribute; cast to unsigned, that
    // would be an invalid index.
    if (position < 0)
        return;
    // Records the buffer now bound to GL_ARRAY_BUFFER in the vertex array, so vertexBuffer must be
    // bound by this point.
    glVertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(static_cast<GLuint>(position));
    if (const GLint texcoord = glGetAttribLocation(shader->program, "texcoord_in"); texcoord >= 0)
    {
        // OpenGL takes the offset into the bound vertex buffer as a pointer.
        glVertexAttribPointer(static_cast<GLuint>(texcoord), 2, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(positionBytes)); // NOLINT(performance-no-int-to-ptr)
        glEnableVertexAttribArray(static_cast<GLuint>(texcoord));
    }
}

void SingleQuadRender::drawTexture(const ZebTexture& texture)
{
    const auto viewportW = static_cast<float>(viewportWidth);
    const auto viewportH = static_cast<float>(viewportHeight);
    glUseProgram(shader->program);
    // The five uniform calls below must keep the order of uniformNames, as nextUniform() goes by
    // position alone.
    shader->uniformCursor = 0;
    // Turns window y into GL y: with origin.y 0 and a viewport 100 high, a quad at y 10 gets Loc.y
    // 90, and a height of 20 reaches down to GL y 70, which is window y 30.
    glUniform4f(shader->nextUniform(), texture.position.x - origin.x, origin.y - texture.position.y + viewportH,
                texture.quadSize.width, texture.quadSize.height);
    glUniform2f(shader->nextUniform(), viewportW, viewportH);
    // Pixels become a fraction of the texture: an offset of 16 in a width of 64 is 0.25. It shifts
    // the coordinates, which still span a range of 1 across the quad.
    glUniform2f(shader->nextUniform(), texture.sourceOffset.x / static_cast<float>(texture.width),
                texture.sourceOffset.y / static_cast<float>(texture.height));
    glUniform3f(shader->nextUniform(), 1.0f, 1.0f, texture.flipY ? 1.0f : 0.0f);
    glUniform1f(shader->nextUniform(), texture.extraAlpha);

    // The sampler uniform is not set here and keeps its initial value 0, hence unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    const ScopedGLBindings bindings{GL_VERTEX_ARRAY_BINDING};
    glBindVertexArray(vertexArray);
    // The null pointer means offset 0 in the index buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadIndices.size()), GL_UNSIGNED_INT, nullptr);
}

void SingleQuadRender::release()
{
    if (shader->program != 0)
        glDeleteProgram(shader->program);
    // The Shader object itself lives on, so others sharing it see program 0 too. With the zeroed
    // names below, a second release deletes nothing.
    shader->program = 0;
    if (vertexArray != 0)
        glDeleteVertexArrays(1, &vertexArray);
    for (GLuint* buffer : {&vertexBuffer, &indexBuffer})
        if (*buffer != 0)
            glDeleteBuffers(1, buffer);
    vertexArray = vertexBuffer = indexBuffer = 0;
}
