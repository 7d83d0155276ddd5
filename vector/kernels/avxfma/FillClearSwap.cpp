// Fill, clear and swap of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/FillClearSwap.inc"
} // namespace krn_avxfma

KRN_WIDE_FILL_CLEAR_SWAP_MEMBERS(KRNAVXFMA, krn_avxfma)
