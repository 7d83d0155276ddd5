/*
 * Replaces the global operator new and delete with counting versions built on malloc and free. The
 * counters are shared by the whole process, so a test compares readings taken before and after the
 * code it measures. An armed countdown makes one coming allocation yield null, which the throwing
 * forms report as std::bad_alloc.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::size_t> allocationCount{0};
std::atomic<std::size_t> releaseCount{0};
std::atomic<std::size_t> failCountdown{0};

void* allocate(std::size_t size) noexcept
{
    // fetch_sub returns the value before the decrement: after failAt(2) the first allocation sees
    // 2 and passes, the second sees 1 and fails, and the countdown rests at 0, disarmed.
    if (failCountdown.load() != 0 && failCountdown.fetch_sub(1) == 1)
        return nullptr;
    // malloc(0) may return null, which would read as a failure.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory != nullptr)
        ++allocationCount;
    return memory;
}

void* allocateOrThrow(std::size_t size)
{
    if (void* memory = allocate(size))
        return memory;
    throw std::bad_alloc();
}

void release(void* memory) noexcept
{
    // Deleting null matches no counted allocation, so counting it would upset outstanding().
    if (memory == nullptr)
        return;
    ++releaseCount;
    std::free(memory);
}
} // namespace

namespace AllocationCounter
{
std::size_t allocations()
{
    return allocationCount.load();
}
std::size_t releases()
{
    return releaseCount.load();
}
void failAt(std::size_t n)
{
    failCountdown.store(n);
}
} // namespace AllocationCounter

// clang-format off
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }
// clang-format on
