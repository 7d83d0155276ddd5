// Correlation, convolution and decimation of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/Fir.inc"
} // namespace krn_avx

KRN_WIDE_FIR_MEMBERS(KRNAVX, krn_avx)
