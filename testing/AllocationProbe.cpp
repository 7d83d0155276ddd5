/*
 * Counts heap allocations between a Counter's construction and destruction and, where the malloc
 * family is replaced, makes a chosen one return null. The preprocessor picks one of three
 * branches, each supplying installHookOnce, canCount and canInjectFailures; the Counter and failAt
 * code at the end is common to them. Allocations reach noteAllocation either from the sanitizer's
 * hook or through allocate, which also asks failsNow before forwarding. They meet Counter and
 * failAt only in the atomics at the top, because any thread may allocate at any moment.
 */
#include "testing/AllocationProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>

namespace
{
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocationCount{0};
// Allocations left up to and including the one that fails; 0 means none is chosen.
std::atomic<std::size_t> failCountdown{0};
std::atomic<bool> countingOneThread{false};
// Static storage, constant-initialised: reading it inside malloc allocates nothing.
thread_local bool onCountedThread = false;

// Unused in the ThreadSanitizer branch, hence the attribute. It must not allocate, since it runs
// inside malloc and would call itself again.
[[maybe_unused]] void noteAllocation()
{
    if (counting.load(std::memory_order_relaxed) &&
        (onCountedThread || !countingOneThread.load(std::memory_order_relaxed)))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#if defined(__SANITIZE_THREAD__)

// ThreadSanitizer's allocation hook misses aligned allocations, so nothing is counted here.
namespace
{
void installHookOnce() {}
} // namespace

namespace AllocationProbe
{
bool canCount()
{
    return false;
}
bool canInjectFailures()
{
    return false;
}
} // namespace AllocationProbe

#elif defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{
void sanitizerMallocHook(const volatile void*, std::size_t)
{
    noteAllocation();
}
void sanitizerFreeHook(const volatile void*) {}

// The sanitizer takes hooks only in pairs.
void installHookOnce()
{
    // A static local is initialised once, so later Counters do not register a second pair of
    // hooks.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(sanitizerMallocHook, sanitizerFreeHook) !=
                                  0;
    (void)installed;
}
} // namespace

namespace AllocationProbe
{
bool canCount()
{
    return true;
}
bool canInjectFailures()
{
    return false;
}
} // namespace AllocationProbe

#else

#include "testing/RealTimeWatch.h"

// The C library's own allocator, under the names it exports for replacements like this one.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void* __libc_valloc(std::size_t);
extern "C" void* __libc_pvalloc(std::size_t);
extern "C" void __libc_free(void*);
// NOLINTEND(bugprone-reserved-identifier)

namespace
{
void installHookOnce() {}

// True when this allocation is the one chosen to fail.
bool failsNow()
{
    std::size_t left = failCountdown.load(std::memory_order_relaxed);
    // A failed exchange reloads left, so each decrement is taken by exactly one thread. After
    // failAt(3), two allocations see 3 and 2 and go through, the third sees 1 and fails, and later
    // ones see 0 and go through.
    while (left != 0 && !failCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
    {
    }
    return left == 1;
}

// Every replaced entry point: counts, tells a real-time thread's scope, fails when chosen, else
// forwards.
template <typename Allocate>
void* allocate(const char* name, std::size_t size, Allocate&& forward)
{
    // Comes before the failure check, so an allocation made to fail is counted too.
    noteAllocation();
    RealTimeWatch::note(name, size);
    if (failsNow())
    {
        errno = ENOMEM;
        return nullptr;
    }
    return forward();
}
} // namespace

extern "C"
{
void* malloc(std::size_t size) noexcept
{
    return allocate("malloc", size, [&] { return __libc_malloc(size); });
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    return allocate("calloc", count * size, [&] { return __libc_calloc(count, size); });
}

void* realloc(void* memory, std::size_t size) noexcept
{
    return allocate("realloc", size, [&] { return __libc_realloc(memory, size); });
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return allocate("memalign", size, [&] { return __libc_memalign(alignment, size); });
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return allocate("aligned_alloc", size, [&] { return __libc_memalign(alignment, size); });
}

void* valloc(std::size_t size) noexcept
{
    return allocate("valloc", size, [&] { return __libc_valloc(size); });
}

void* pvalloc(std::size_t size) noexcept
{
    return allocate("pvalloc", size, [&] { return __libc_pvalloc(size); });
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept
{
    // has_single_bit is false for 0, so a zero alignment is refused here although it passes the
    // remainder test. With 8-byte pointers, 4 and 24 are refused and 16 is accepted.
    if (alignment % sizeof(void*) != 0 || !std::has_single_bit(alignment))
        return EINVAL;
    // Failure is reported by return value, and *memory is written only on success.
    void* result = allocate("posix_memalign", size, [&] { return __libc_memalign(alignment, size); });
    if (result == nullptr)
        return ENOMEM;
    *memory = result;
    return 0;
}

void free(void* memory) noexcept
{
    // Freeing null releases nothing, so it is not reported to the real-time watch.
    if (memory != nullptr)
        RealTimeWatch::note("free", 0);
    __libc_free(memory);
}
}

namespace AllocationProbe
{
bool canCount()
{
    return true;
}
bool canInjectFailures()
{
    return true;
}
} // namespace AllocationProbe

#endif

namespace AllocationProbe
{
Counter::Counter(Threads threads)
{
    installHookOnce();
    // The count is cleared and the thread choice made before counting is switched on, so nothing
    // is counted under the previous Counter's settings.
    allocationCount.store(0);
    onCountedThread = true;
    countingOneThread.store(threads == Threads::constructing);
    counting.store(true);
}

Counter::~Counter()
{
    counting.store(false);
    // The flag is thread-local, so a Counter must be destroyed on the thread that made it;
    // elsewhere this would clear another thread's flag and leave the maker's set.
    onCountedThread = false;
}

std::size_t Counter::count() const
{
    return allocationCount.load();
}

void failAt(std::size_t n)
{
    failCountdown.store(n);
}

bool failureTaken()
{
    // The countdown stays at 0 once the chosen allocation has failed, the same value as when none
    // was chosen.
    return failCountdown.load() == 0;
}
} // namespace AllocationProbe
