#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/SortIndex.h"

namespace krn_sse41
{
// Makes the shared sort's instances this variant's own.
struct Variant;
} // namespace krn_sse41

void KRNSSE41::vSortIndex(const float* x, int* index, unsigned int n, bool ascending) const
{
    krn_kernels::sortIndex<krn_sse41::Variant>(x, index, n, ascending);
}

void KRNSSE41::vSortIndex(const double* x, int* index, unsigned int n, bool ascending) const
{
    krn_kernels::sortIndex<krn_sse41::Variant>(x, index, n, ascending);
}
