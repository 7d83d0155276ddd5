// The index sort of the AVX kernels: the one every variant shares.
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/SortIndex.h"

namespace krn_avx
{
// Makes the shared sort's instances this variant's own.
struct Variant;
} // namespace krn_avx

KRN_SORT_INDEX_MEMBERS(KRNAVX, krn_avx::Variant)
