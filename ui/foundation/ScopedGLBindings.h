#pragma once

#include "ui/foundation/ZebGL.h"

#include <initializer_list>
#include <map>

// A saved set of GL bindings, by binding query. Restoring rebinds, in ascending query order (so a
// vertex array comes back before the element buffer that belongs to it): GL_TEXTURE_BINDING_2D,
// GL_VERTEX_ARRAY_BINDING, GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING and
// GL_FRAMEBUFFER_BINDING (as GL_FRAMEBUFFER); other queries are ignored and a negative saved value
// restores 0. Made with a list of queries it is a scope guard: saved now, restored at the end of
// the scope. OpenGL thread only.
class ScopedGLBindings
{
public:
    ScopedGLBindings() = default;
    explicit ScopedGLBindings(std::initializer_list<GLenum> queries);
    ~ScopedGLBindings();

    ScopedGLBindings(const ScopedGLBindings&) = delete;
    ScopedGLBindings& operator=(const ScopedGLBindings&) = delete;

    // Adds the current values of these queries to the saved set.
    void save(std::initializer_list<GLenum> queries);
    void restore() const;
    void clear() { bindings.clear(); }

    std::map<GLenum, GLint> bindings;

private:
    bool armed = false;
};
