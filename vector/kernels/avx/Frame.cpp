// Alignment and lane queries and the floating-point control register of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"
#include "vector/kernels/wide/WideFrame.h"

namespace krn_avx
{
#include "vector/kernels/ControlRegister.inc"
} // namespace krn_avx

KRN_WIDE_FRAME_MEMBERS(KRNAVX, krn_avx)
