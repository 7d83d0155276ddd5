// The biquad cascade of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/BiquadCascade.inc"
} // namespace krn_avx

KRN_BIQUAD_MEMBERS(KRNAVX, krn_avx)
