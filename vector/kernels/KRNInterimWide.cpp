/*
 * Answers alignment and lane-count queries from the two template arguments alone; the vector
 * operations are inherited from the base class.
 */
#include "vector/kernels/KRNInterimWide.h"

#include <cstdint>

template <unsigned int Alignment, unsigned int FloatLanes>
unsigned int KRNInterimWide<Alignment, FloatLanes>::getAlignment() const
{
    return Alignment;
}

template <unsigned int Alignment, unsigned int FloatLanes>
bool KRNInterimWide<Alignment, FloatLanes>::getIsAligned(const float* p) const
{
    return reinterpret_cast<std::uintptr_t>(p) % Alignment == 0;
}

template <unsigned int Alignment, unsigned int FloatLanes>
bool KRNInterimWide<Alignment, FloatLanes>::getIsAligned(const double* p) const
{
    return reinterpret_cast<std::uintptr_t>(p) % Alignment == 0;
}

template <unsigned int Alignment, unsigned int FloatLanes>
unsigned int KRNInterimWide<Alignment, FloatLanes>::getNumParallel(const float*) const
{
    return FloatLanes;
}

template <unsigned int Alignment, unsigned int FloatLanes>
unsigned int KRNInterimWide<Alignment, FloatLanes>::getNumParallel(const double*) const
{
    // A double takes the room of two floats: 8 float lanes hold 4 doubles.
    return FloatLanes / 2;
}

// The header declares these instances extern, so another pair of arguments needs its own line here
// to link.
template class KRNInterimWide<32, 8>;
template class KRNInterimWide<64, 16>;
