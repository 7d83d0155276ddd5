// Integer parts and triangle waves of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Rounding.inc"
} // namespace krn_avx

KRN_WIDE_ROUNDING_MEMBERS(KRNAVX, krn_avx)
