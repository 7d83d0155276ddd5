#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/SortIndex.h"

void KRNSSE41::vSortIndex(const float* x, int* index, unsigned int n, bool ascending) const
{
    krn_kernels::sortIndex(x, index, n, ascending);
}

void KRNSSE41::vSortIndex(const double* x, int* index, unsigned int n, bool ascending) const
{
    krn_kernels::sortIndex(x, index, n, ascending);
}
