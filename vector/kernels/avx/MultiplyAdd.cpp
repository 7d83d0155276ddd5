// Products combined with sums, the crossfade and the mid/side pair of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/MultiplyAdd.inc"
} // namespace krn_avx

KRN_WIDE_MULTIPLY_ADD_MEMBERS(KRNAVX, krn_avx)
