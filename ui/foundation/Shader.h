#pragma once

#include "ui/foundation/ZebGL.h"

#include <array>
#include <string>
#include <unordered_map>

// One linked GLSL program with the five uniforms of the textured quad, resolved once. OpenGL
// thread only.
class Shader
{
public:
    // The uniforms in the order in which a draw sets them.
    static constexpr std::array<const char*, 5> uniformNames = {"Loc", "ViewportSize", "TextureOffset", "TextureScale",
                                                                "ExtraAlpha"};

    // Compiles both stages, links them and looks the uniforms up. A stage that fails to compile or
    // a program that fails to link is kept: drawing with it draws nothing.
    Shader(const char* vertexSource, const char* fragmentSource);

    // The location of a uniform of the program, asked of GL once per name.
    GLint uniformLocation(const std::string& name);
    // The location of the next uniform in uniformNames order since uniformCursor was reset.
    GLint nextUniform() { return uniforms[static_cast<std::size_t>(uniformCursor++)]; }

    GLuint program = 0;
    int uniformCursor = 0;
    std::array<GLint, uniformNames.size()> uniforms{};

private:
    std::unordered_map<std::string, GLint> locations;
};
