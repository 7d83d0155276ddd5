// The biquad cascade of the AVX512F kernels.
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/avx512f/AVX512FKernels.h"

namespace krn_avx512f
{
#include "vector/kernels/BiquadCascade.inc"
} // namespace krn_avx512f

KRN_BIQUAD_MEMBERS(KRNAVX512F, krn_avx512f)
