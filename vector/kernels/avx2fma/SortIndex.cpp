// The index sort of the AVX2FMA kernels: the one every variant shares.
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/SortIndex.h"

namespace krn_avx2fma
{
// Makes the shared sort's instances this variant's own.
struct Variant;
} // namespace krn_avx2fma

KRN_SORT_INDEX_MEMBERS(KRNAVX2FMA, krn_avx2fma::Variant)
