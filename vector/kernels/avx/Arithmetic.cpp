// Element-wise arithmetic, division and sign bits of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Arithmetic.inc"
} // namespace krn_avx

KRN_WIDE_ARITHMETIC_MEMBERS(KRNAVX, krn_avx)
