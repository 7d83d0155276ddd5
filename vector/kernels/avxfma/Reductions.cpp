// The mean, the sum of squares and the dot products of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Reductions.inc"
} // namespace krn_avxfma

KRN_WIDE_REDUCTION_MEMBERS(KRNAVXFMA, krn_avxfma)
