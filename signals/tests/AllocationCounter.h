#pragma once

// Counts the allocations of this test program (global operator new is replaced) and can make
// one of the coming allocations fail.

#include <cstddef>

namespace AllocationCounter
{
std::size_t allocations();
std::size_t releases();

// Allocations that have not been released yet.
inline std::size_t outstanding()
{
    return allocations() - releases();
}

// The n-th allocation from now (1 = the next one) throws std::bad_alloc; 0 makes none fail.
void failAt(std::size_t n);
} // namespace AllocationCounter
