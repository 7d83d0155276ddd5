// The mean, the sum of squares and the dot products of the AVX512F kernels.
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/avx512f/AVX512FKernels.h"

namespace krn_avx512f
{
#include "vector/kernels/wide/Reductions.inc"
} // namespace krn_avx512f

KRN_WIDE_REDUCTION_MEMBERS(KRNAVX512F, krn_avx512f)
