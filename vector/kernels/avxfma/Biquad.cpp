// The biquad cascade of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/BiquadCascade.inc"
} // namespace krn_avxfma

KRN_BIQUAD_MEMBERS(KRNAVXFMA, krn_avxfma)
