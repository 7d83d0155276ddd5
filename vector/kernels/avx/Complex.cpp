// Complex parts, sums, products and multiply-accumulates of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Complex.inc"
} // namespace krn_avx

KRN_WIDE_COMPLEX_MEMBERS(KRNAVX, krn_avx)
