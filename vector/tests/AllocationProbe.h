#pragma once

// Watches the heap of this test program at the level of malloc and its relatives, so that it
// sees operator new, aligned arrays and the platform FFT's own allocations alike.
//
// Without sanitizers the program's malloc family is replaced by counting forwarders to the C
// library's allocator, which can also make a chosen allocation fail. Under AddressSanitizer the
// sanitizer's allocation hook counts and failures cannot be injected; under ThreadSanitizer,
// whose hook misses aligned allocations, nothing is counted.

#include <cstddef>

namespace AllocationProbe
{
// Which threads' allocations a Counter sees.
enum class Threads
{
    all,
    // Only the thread that made the Counter: another thread may build and free meanwhile.
    constructing,
};

// Counts the allocations made while it exists (one probe at a time).
class Counter
{
public:
    explicit Counter(Threads threads = Threads::all);
    ~Counter();
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    std::size_t count() const;
};

// Whether a Counter sees every allocation.
bool canCount();
bool canInjectFailures();

// The n-th allocation from now (1 = the next one) returns null; 0 makes none fail. Only when
// canInjectFailures().
void failAt(std::size_t n);
} // namespace AllocationProbe
