// The process-wide reference object.
#include "vector/kernels/KRNSSE41.h"

namespace
{
// A union member is not destroyed with the union: the object outlives every static destructor.
union ReferenceHolder
{
    KRNSSE41 kernels;
    constexpr ReferenceHolder() : kernels() {}
    ~ReferenceHolder() {}
};

constinit ReferenceHolder holder;
} // namespace

const KRNSIMD& krnReferenceKernels() { return holder.kernels; }
