#pragma once

// Watches the heap of this test program at the level of malloc and its relatives, so that it
// sees operator new, aligned arrays and the platform FFT's own allocations alike, and watches
// a real-time thread for allocations, releases and locks.
//
// Without sanitizers the program's malloc family is replaced by counting forwarders to the C
// library's allocator, which can also make a chosen allocation fail; free and the C library's
// lock and wait entry points (mutexes, read-write and spin locks, condition variables,
// semaphores, futex waits through syscall) are replaced by forwarders that tell a real-time
// thread's scope. Under AddressSanitizer the sanitizer's allocation hook counts and nothing
// else is watched; under ThreadSanitizer, whose hook misses aligned allocations, nothing is.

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

// While it exists the thread that made it is a real-time thread: its first allocation, release
// of memory, lock or wait is recorded with the call stack, and the scope fails the running test
// when it ends, naming what happened and where. Other threads go on freely. One scope at a time;
// only when canWatchRealTime().
class RealTimeScope
{
public:
    RealTimeScope();
    ~RealTimeScope();
    RealTimeScope(const RealTimeScope&) = delete;
    RealTimeScope& operator=(const RealTimeScope&) = delete;

    // Whether anything was recorded so far.
    bool violated() const;
};

// Whether a Counter sees every allocation.
bool canCount();
bool canInjectFailures();
bool canWatchRealTime();

// The n-th allocation from now (1 = the next one) returns null; 0 makes none fail. Only when
// canInjectFailures().
void failAt(std::size_t n);
// Whether the allocation chosen by failAt has failed by now (true when none is chosen).
bool failureTaken();
} // namespace AllocationProbe
