// Alignment and lane queries and the floating-point control register of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"
#include "vector/kernels/wide/WideFrame.h"

KRN_WIDE_FRAME_MEMBERS(KRNAVX, krn_avx)
