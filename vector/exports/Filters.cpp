/*
 * Builds filter magnitude responses in the output array, each step overwriting the last, and
 * defines the exported filter functions from their table.
 */
#include "vector/exports/Filters.h"

#include "vector/exports/Steps.h"

using namespace krn_exports;

namespace
{
template <class T>
void butterworthMagnitude(T fc, T order, bool highPass, const T* f, T* out, unsigned int n)
{
    // r = fc / f or f / fc, then 1 / sqrt(1 + r^(2 order)).
    if (highPass)
        kernel().svDiv(fc, f, out, n);
    else
        kernel().vsMul(f, T(1) / fc, out, n);
    // With order 2 and r = 2 this gives 16, then 17, then 1 / sqrt(17).
    constantPower(out, 2 * order, out, n);
    kernel().vsAdd(out, T(1), out, n);
    pick<T>(vvrsqrtf, vvrsqrt)(out, out, ForceCount{n});
}

template <class T>
void linkwitzRileyMagnitude(T fc, T order, bool highPass, const T* f, T* out, unsigned int n)
{
    // Order 4 at r = 2 runs as order 2, and squaring 1 / sqrt(17) gives 1/17.
    butterworthMagnitude(fc, order * T(0.5), highPass, f, out, n);
    kernel().vSq(out, n);
}
} // namespace

KRN_VECTOR_FILTERS(KRN_VECTOR_DEFINE)
