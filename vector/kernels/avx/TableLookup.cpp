// Table lookups and quadratic interpolation of the AVX kernels.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/avx/AVXKernels.h"

namespace krn_avx
{
#include "vector/kernels/wide/TableLookup.inc"
} // namespace krn_avx

KRN_WIDE_TABLE_MEMBERS(KRNAVX, krn_avx)
