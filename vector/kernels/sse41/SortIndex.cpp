#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/SortIndex.h"

namespace krn_sse41
{
// Makes the shared sort's instances this variant's own.
struct Variant;
} // namespace krn_sse41

KRN_SORT_INDEX_MEMBERS(KRNSSE41, krn_sse41::Variant)
