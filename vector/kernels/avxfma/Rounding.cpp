// Integer parts and triangle waves of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Rounding.inc"
} // namespace krn_avxfma

KRN_WIDE_ROUNDING_MEMBERS(KRNAVXFMA, krn_avxfma)
