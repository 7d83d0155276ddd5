// The index sort of the AVX512F kernels: the one every variant shares.
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/SortIndex.h"

namespace krn_avx512f
{
// Makes the shared sort's instances this variant's own.
struct Variant;
} // namespace krn_avx512f

KRN_SORT_INDEX_MEMBERS(KRNAVX512F, krn_avx512f::Variant)
