// Alignment and lane queries and the floating-point control register of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"
#include "vector/kernels/wide/WideFrame.h"

namespace krn_avxfma
{
#include "vector/kernels/ControlRegister.inc"
} // namespace krn_avxfma

KRN_WIDE_FRAME_MEMBERS(KRNAVXFMA, krn_avxfma)
