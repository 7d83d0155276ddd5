// Alignment and lane queries and the floating-point control register of the AVX2FMA kernels.
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/avx2fma/AVX2FMAKernels.h"
#include "vector/kernels/wide/WideFrame.h"

namespace krn_avx2fma
{
#include "vector/kernels/ControlRegister.inc"
} // namespace krn_avx2fma

KRN_WIDE_FRAME_MEMBERS(KRNAVX2FMA, krn_avx2fma)
