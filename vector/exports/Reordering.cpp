/*
 * Defines the exported reordering functions: the table rows forward to platform or kernel
 * routines, while the circular shift is done here as two block copies.
 */
#include "vector/exports/Reordering.h"

#include "vector/exports/Routes.h"

#include <algorithm>
#include <stdexcept>

using namespace krn_exports;

KRN_VECTOR_REORDERING(KRN_VECTOR_DEFINE)

template <typename T>
void vKRN_vCircShift(const T* src, unsigned int shift, T* dst, unsigned int n)
{
    // Copying within one array would overwrite elements before they are read.
    if (arraysOverlap(src, n, dst, n))
        throw std::runtime_error("Overlapping arrays in vKRN_vCircShift");
    if (shift >= n)
        return;
    // With n = 5 and shift = 2, src[0..2] goes to dst[2..4], then src[3..4] wraps to dst[0..1].
    std::copy_n(src, n - shift, dst + shift);
    std::copy_n(src + (n - shift), shift, dst);
}

template void vKRN_vCircShift<float>(const float*, unsigned int, float*, unsigned int);
template void vKRN_vCircShift<double>(const double*, unsigned int, double*, unsigned int);
