#pragma once

// Guard words after aligned allocations: while a GuardedAllocations lives, every posix_memalign
// call of its thread (the vector arrays' allocator) gets guard words after the block and is
// recorded, so that a test can prove afterwards that nothing wrote past the end of a block that
// is still alive. The test program's posix_memalign is replaced for this; outside the scope it
// behaves as the C library's. Under AddressSanitizer nothing is replaced: the sanitizer watches.
#include <cstddef>

class GuardedAllocations
{
public:
    GuardedAllocations();
    ~GuardedAllocations();
    GuardedAllocations(const GuardedAllocations&) = delete;
    GuardedAllocations& operator=(const GuardedAllocations&) = delete;

    // Whether block was allocated with guard words (in any scope of this thread) and its guard
    // words are intact. Only for blocks not freed since.
    static bool guardsIntact(const void* block);
};
