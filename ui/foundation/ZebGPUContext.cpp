/*
 * Keeps the stack of render targets and the list of GPU objects. The first push saves the outer
 * bindings, inner pushes and pops switch between targets, and the pop that empties the stack
 * restores the bindings and then frees the flagged objects.
 */
#include "ui/foundation/ZebGPUContext.h"

using namespace juce::gl;

ZebGPUContext::ZebGPUContext() : quad(std::make_shared<SingleQuadRender>()) {}

void ZebGPUContext::addObject(std::shared_ptr<ZebGPUReleasable> object)
{
    objects.push_back(std::move(object));
}

void ZebGPUContext::pushRenderTarget(ZebRenderTarget* target)
{
    if (targetStack.empty())
        savedBindings.save({GL_VERTEX_ARRAY_BINDING, GL_TEXTURE_BINDING_2D});
    if (target != nullptr)
        makeCurrent(*target);
    // Null is stacked as well, so that each push has its matching pop.
    targetStack.push_back(target);
}

void ZebGPUContext::popRenderTarget()
{
    if (targetStack.empty())
        return;
    targetStack.pop_back();
    if (!targetStack.empty())
    {
        if (const ZebRenderTarget* below = targetStack.back())
            makeCurrent(*below);
        return;
    }
    savedBindings.restore();
    savedBindings.clear();
    // The stack holds raw pointers, so flagged objects are freed only once it is empty; a layer
    // released in mid-frame stays valid until then.
    std::erase_if(objects, [](const std::shared_ptr<ZebGPUReleasable>& object) {
        if (!object->releaseRequested.load())
            return false;
        object->release();
        return true;
    });
}

void ZebGPUContext::releaseAll()
{
    for (const auto& object : objects)
        object->release();
    objects.clear();
    // The renderer is not in the object list and needs its own release.
    quad->release();
}

void ZebGPUContext::makeCurrent(const ZebRenderTarget& target)
{
    const auto width = static_cast<int>(target.size.width);
    const auto height = static_cast<int>(target.size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, width, height);
    quad->origin = target.position;
    quad->viewportWidth = static_cast<unsigned>(width);
    quad->viewportHeight = static_cast<unsigned>(height);
}
