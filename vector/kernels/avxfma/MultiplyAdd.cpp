// Products combined with sums, the crossfade and the mid/side pair of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/MultiplyAdd.inc"
} // namespace krn_avxfma

KRN_WIDE_MULTIPLY_ADD_MEMBERS(KRNAVXFMA, krn_avxfma)
