/*
 * Reads GL bindings into a map keyed by query and later binds the saved names again. The
 * constructor that takes queries fills the map through save() and arms the destructor; a
 * default-made object touches GL only when save() or restore() is called on it.
 */
#include "ui/foundation/ScopedGLBindings.h"

using namespace juce::gl;

ScopedGLBindings::ScopedGLBindings(std::initializer_list<GLenum> queries) : armed(true)
{
    save(queries);
}

ScopedGLBindings::~ScopedGLBindings()
{
    if (armed)
        restore();
}

void ScopedGLBindings::save(std::initializer_list<GLenum> queries)
{
    // A query saved twice keeps the later value.
    for (const GLenum query : queries)
    {
        GLint value = 0;
        glGetIntegerv(query, &value);
        bindings[query] = value;
    }
}

void ScopedGLBindings::restore() const
{
    for (const auto& [query, saved] : bindings)
    {
        // Without the check a saved -1 would turn into the name 4294967295.
        const GLuint name = saved < 0 ? 0u : static_cast<GLuint>(saved);
        switch (query)
        {
        case GL_TEXTURE_BINDING_2D: glBindTexture(GL_TEXTURE_2D, name); break;
        case GL_VERTEX_ARRAY_BINDING: glBindVertexArray(name); break;
        case GL_ARRAY_BUFFER_BINDING: glBindBuffer(GL_ARRAY_BUFFER, name); break;
        case GL_ELEMENT_ARRAY_BUFFER_BINDING: glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name); break;
        case GL_FRAMEBUFFER_BINDING: glBindFramebuffer(GL_FRAMEBUFFER, name); break;
        default: break;
        }
    }
}
