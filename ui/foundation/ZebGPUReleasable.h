#pragma once

#include <atomic>

// Base of the GPU objects. Their GL objects die only in release(), on the OpenGL thread with the
// context current; a destructor never calls GL, so the last reference may go on any thread.
// An owner that no longer needs an object sets releaseRequested (any thread); the GPU context
// releases it when its render-target stack next empties, at the end of the frame.
class ZebGPUReleasable
{
public:
    ZebGPUReleasable() = default;
    ZebGPUReleasable(const ZebGPUReleasable&) = delete;
    ZebGPUReleasable& operator=(const ZebGPUReleasable&) = delete;
    virtual ~ZebGPUReleasable() = default;

    // Deletes the GL objects; harmless when they are already gone.
    virtual void release() = 0;

    std::atomic<bool> releaseRequested{false};
};
