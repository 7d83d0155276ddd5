// Table lookups and quadratic interpolation of the AVXFMA kernels.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/avxfma/AVXFMAKernels.h"

namespace krn_avxfma
{
#include "vector/kernels/wide/TableLookup.inc"
} // namespace krn_avxfma

KRN_WIDE_TABLE_MEMBERS(KRNAVXFMA, krn_avxfma)
