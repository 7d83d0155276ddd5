// Polynomials of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Polynomial.inc"
} // namespace krn_avx

KRN_WIDE_POLYNOMIAL_MEMBERS(KRNAVX, krn_avx)
