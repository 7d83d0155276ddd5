// Alignment and lane queries and the floating-point control register of the AVX512F kernels.
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/avx512f/AVX512FKernels.h"
#include "vector/kernels/wide/WideFrame.h"

namespace krn_avx512f
{
#include "vector/kernels/ControlRegister.inc"
} // namespace krn_avx512f

KRN_WIDE_FRAME_MEMBERS(KRNAVX512F, krn_avx512f)
