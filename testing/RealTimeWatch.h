#pragma once

// The watch behind AllocationProbe::RealTimeScope. The probe's replacements of the allocator and
// of the C library's lock and wait entry points report every call here.

#include <cstddef>

namespace RealTimeWatch
{
// On a thread inside a RealTimeScope: records `what` (the entry point's name; bytes for an
// allocation, else 0) with the call stack when it is the scope's first event, and counts it.
// Elsewhere it does nothing. Neither allocates nor locks.
void note(const char* what, std::size_t bytes);
} // namespace RealTimeWatch
