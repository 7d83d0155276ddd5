#pragma once

#include "ui/foundation/ScopedGLBindings.h"
#include "ui/foundation/SingleQuadRender.h"
#include "ui/foundation/ZebGPUReleasable.h"
#include "ui/foundation/ZebRenderTarget.h"

#include <deque>
#include <memory>
#include <vector>

// The GPU state of one OpenGL context: the textured-quad renderer, the stack of bound render
// targets and every GPU object made for the context. A frame pushes the window's target first and
// pops it last, layers push and pop strictly nested in between; when the stack empties the
// bindings saved at the first push come back and the objects flagged for release are freed.
// Made, used and released on the OpenGL thread with the context current.
class ZebGPUContext
{
public:
    ZebGPUContext();
    // Frees its members without GL calls; releaseAll comes first.
    ~ZebGPUContext() = default;

    ZebGPUContext(const ZebGPUContext&) = delete;
    ZebGPUContext& operator=(const ZebGPUContext&) = delete;

    // Lists an object made for this context; it lives at least until released.
    void addObject(std::shared_ptr<ZebGPUReleasable> object);

    // Binds the target's framebuffer and viewport (nothing for null) and puts it on the stack.
    void pushRenderTarget(ZebRenderTarget* target);
    // Takes the top target off and makes the one below current; at the bottom, restores the
    // saved bindings and releases and unlists the objects whose release was requested.
    void popRenderTarget();

    // Releases every object and the renderer's GL objects (the GL context closes or is replaced).
    void releaseAll();

    std::shared_ptr<SingleQuadRender> quad;
    // Physical pixels per window unit; set by the editor every frame.
    float renderingScale = 1.0f;
    // The editor's window-size factor.
    float zoom = 1.0f;

private:
    void makeCurrent(const ZebRenderTarget& target);

    std::deque<ZebRenderTarget*> targetStack;
    std::vector<std::shared_ptr<ZebGPUReleasable>> objects;
    ScopedGLBindings savedBindings;
};
