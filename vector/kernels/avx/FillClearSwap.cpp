// Fill, clear and swap of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/FillClearSwap.inc"
} // namespace krn_avx

KRN_WIDE_FILL_CLEAR_SWAP_MEMBERS(KRNAVX, krn_avx)
