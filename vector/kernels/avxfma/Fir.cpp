// Correlation, convolution and decimation of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Fir.inc"
} // namespace krn_avxfma

KRN_WIDE_FIR_MEMBERS(KRNAVXFMA, krn_avxfma)
