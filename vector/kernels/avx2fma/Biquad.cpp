// The biquad cascade of the AVX2FMA kernels.
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/avx2fma/AVX2FMAKernels.h"

namespace krn_avx2fma
{
#include "vector/kernels/BiquadCascade.inc"
} // namespace krn_avx2fma

KRN_BIQUAD_MEMBERS(KRNAVX2FMA, krn_avx2fma)
