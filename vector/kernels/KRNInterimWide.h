#pragma once

#include "vector/kernels/KRNSSE41.h"

// Stand-in for a wider kernel variant until its own kernels exist: the reference kernels,
// reporting the variant's alignment and lane counts, so that kernel selection, buffer
// alignment and the arrays already behave as on the real variant.
template <unsigned int Alignment, unsigned int FloatLanes>
class KRNInterimWide : public KRNSSE41
{
public:
    unsigned int getAlignment() const override;
    bool getIsAligned(const float* p) const override;
    bool getIsAligned(const double* p) const override;
    unsigned int getNumParallel(const float* p) const override;
    unsigned int getNumParallel(const double* p) const override;
};

extern template class KRNInterimWide<32, 8>;
extern template class KRNInterimWide<64, 16>;
