/*
 * Builds a GLSL program from two sources and answers uniform locations from a cache. The
 * constructor fills uniforms in uniformNames order, which nextUniform() relies on; the program
 * outlives this object unless its owner deletes it, as SingleQuadRender::release() does.
 */
#include "ui/foundation/Shader.h"

using namespace juce::gl;

namespace
{
GLuint compile(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}
} // namespace

Shader::Shader(const char* vertexSource, const char* fragmentSource)
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // While attached, a shader is only flagged for deletion; GL frees it once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    for (std::size_t i = 0; i < uniformNames.size(); ++i)
        uniforms[i] = uniformLocation(uniformNames[i]);
}

GLint Shader::uniformLocation(const std::string& name)
{
    if (const auto found = locations.find(name); found != locations.end())
        return found->second;
    const GLint location = glGetUniformLocation(program, name.c_str());
    // A missing uniform's -1 is cached too; GL ignores values set at that location.
    locations.emplace(name, location);
    return location;
}
