// The mean, the sum of squares and the dot products of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Reductions.inc"
} // namespace krn_avx

KRN_WIDE_REDUCTION_MEMBERS(KRNAVX, krn_avx)
