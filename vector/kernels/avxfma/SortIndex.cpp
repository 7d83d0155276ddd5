// The index sort of the AVXFMA kernels: the one every variant shares.
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/SortIndex.h"

namespace krn_avxfma
{
// Makes the shared sort's instances this variant's own.
struct Variant;
} // namespace krn_avxfma

KRN_SORT_INDEX_MEMBERS(KRNAVXFMA, krn_avxfma::Variant)
