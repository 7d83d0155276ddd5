// Bounds, thresholds, maxima, copied signs and the sign split of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Comparisons.inc"
} // namespace krn_avx

KRN_WIDE_COMPARISON_MEMBERS(KRNAVX, krn_avx)
