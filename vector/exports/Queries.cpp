/*
 * Answers questions about the active kernel, such as lanes and alignment, and passes processor
 * controls on.
 */
#include "vector/exports/Queries.h"

#include "vector/exports/Routes.h"

#include <algorithm>
#include <cstdint>

using namespace krn_exports;

namespace
{
template <class T>
unsigned int plannedLanes(const T* p)
{
    constexpr unsigned int fewest = 64 / sizeof(T); // 16 floats, 8 doubles
    // A kernel of 4 float lanes still reports 16.
    return std::max(kernel().getNumParallel(p), fewest);
}
} // namespace

KRN_VECTOR_QUERIES(KRN_VECTOR_DEFINE)

bool vKRN_isAligned(const void* p)
{
    const std::uintptr_t alignment = kernel().getAlignment();
    // The mask works only for a power of two: alignment 32 gives mask 31, which passes address 64
    // and rejects 48.
    return (reinterpret_cast<std::uintptr_t>(p) & (alignment - 1)) == 0;
}

void vKRN_pause()
{
    __builtin_ia32_pause();
}

void vKRN_setDAZFTZ(bool on)
{
    kernel().setDAZFTZ(on);
}

template <typename T>
bool vKRN_vsMulsMulAdd()
{
    return true;
}

// The header only declares the template, so callers link against these two instantiations.
template bool vKRN_vsMulsMulAdd<float>();
template bool vKRN_vsMulsMulAdd<double>();
