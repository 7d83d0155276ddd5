// Complex parts, sums, products and multiply-accumulates of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/Complex.inc"
} // namespace krn_avxfma

KRN_WIDE_COMPLEX_MEMBERS(KRNAVXFMA, krn_avxfma)
