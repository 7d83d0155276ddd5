// A library that defines one of the names the plug-in binaries export, kernel selection, as a
// host, another plug-in or a preloaded library could. The plug-in calls its own definition at
// load; were its call bound to this one instead, this ends the process and says so.
#include "vector/KRNActiveSIMD.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Shows that the library was in the process before the plug-in was loaded.
[[gnu::constructor]] void announce()
{
    std::fputs("foreign kernel selection loaded\n", stderr);
}
} // namespace

std::unique_ptr<KRNSIMD> GetSIMDFor(int, bool)
{
    std::fputs("the plug-in called the foreign kernel selection\n", stderr);
    std::abort();
}
