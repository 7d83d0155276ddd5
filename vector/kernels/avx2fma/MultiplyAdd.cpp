// Products combined with sums, the crossfade and the mid/side pair of the AVX2FMA kernels.
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/avx2fma/AVX2FMAKernels.h"

namespace krn_avx2fma
{
#include "vector/kernels/wide/MultiplyAdd.inc"
} // namespace krn_avx2fma

KRN_WIDE_MULTIPLY_ADD_MEMBERS(KRNAVX2FMA, krn_avx2fma)
