// Replaces the global allocation functions of the test program with counting ones.
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
// Both variables are per thread, so what other threads allocate never shows in a count and no
// locking is needed. The total is never reset, as each counter works from its own starting value.
thread_local long allocations = 0;
// A number rather than a flag, so that counters can nest: when an inner one ends, the outer one
// goes on counting.
thread_local int counters = 0;

// Returns null on failure, which the nothrow operators pass on as it is. An alignment of 0 asks
// for malloc's default.
void* allocate(std::size_t size, std::size_t alignment)
{
    // Counted before the attempt, so a failed allocation counts too.
    if (counters > 0)
        ++allocations;
    // malloc(0) may return null, which allocateOrThrow would take for a failure.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    // posix_memalign is kept for the larger alignments. Its memory is released by free, like
    // malloc's, so all the delete operators can share one implementation.
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0)
        p = nullptr;
    return p;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    if (void* p = allocate(size, alignment))
        return p;
    throw std::bad_alloc();
}
} // namespace

AllocationCounter::AllocationCounter() : mStart(allocations)
{
    ++counters;
}

AllocationCounter::~AllocationCounter()
{
    --counters;
}

long AllocationCounter::count() const
{
    // With nested counters, two allocations and then one more inside the inner counter give 1 for
    // the inner and 3 for the outer.
    return allocations - mStart;
}

// clang-format off
void* operator new(std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateOrThrow(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateOrThrow(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate(size, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// clang-format on
