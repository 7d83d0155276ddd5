// The mean, the sum of squares and the dot products of the AVX2FMA kernels.
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/avx2fma/AVX2FMAKernels.h"

namespace krn_avx2fma
{
#include "vector/kernels/wide/Reductions.inc"
} // namespace krn_avx2fma

KRN_WIDE_REDUCTION_MEMBERS(KRNAVX2FMA, krn_avx2fma)
