#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace juce
{
// One object of T for the whole process while anything holds it: made by the first caller,
// released with the last holder, made anew by a later caller. Callers on any thread; the cache is
// guarded by a spin lock of its own, held while the object is made.
template <typename T>
std::shared_ptr<T> sharedFromWeakCache()
{
    static SpinLock lock;
    static std::weak_ptr<T> cache;
    const SpinLock::ScopedLockType hold(lock);
    auto shared = cache.lock();
    if (!shared)
    {
        shared = std::make_shared<T>();
        cache = shared;
    }
    return shared;
}
} // namespace juce
