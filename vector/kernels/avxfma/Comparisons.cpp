// Bounds, thresholds, maxima, copied signs and the sign split of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Comparisons.inc"
} // namespace krn_avxfma

KRN_WIDE_COMPARISON_MEMBERS(KRNAVXFMA, krn_avxfma)
