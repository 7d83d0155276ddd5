// Element-wise arithmetic, division and sign bits of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Arithmetic.inc"
} // namespace krn_avxfma

KRN_WIDE_ARITHMETIC_MEMBERS(KRNAVXFMA, krn_avxfma)
