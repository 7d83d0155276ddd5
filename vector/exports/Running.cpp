#include "vector/exports/Running.h"

#include "vector/exports/Routes.h"

#include <cmath>

using namespace krn_exports;

namespace
{
constexpr auto itself = [](auto v) { return v; };
constexpr auto magnitude = [](auto v) { return std::fabs(v); };

// Keeps x[0], folds it into x[1], lets the platform's running sum (which zeroes element 0 and
// never reads it) accumulate from there, and puts x[0] back.
template <class T>
void inclusiveRunningSum(T* x, unsigned int n)
{
    if (n < 2)
        return;
    const T first = x[0];
    const T one = 1;
    x[1] = x[1] + first;
    pick<T>(vDSP_vrsum, vDSP_vrsumD)(x, 1, &one, x, 1, n);
    x[0] = first;
}

template <class T, class Key>
void runningMaximum(const T* x, T* out, unsigned int n, bool backwards, Key key)
{
    if (n == 0)
        return;
    const Walk walk = Walk::over(n, backwards);
    vDSP_Stride i = walk.start;
    T largest = key(x[i]);
    out[i] = largest;
    for (unsigned int k = 1; k < n; ++k)
    {
        i += walk.step;
        const T v = key(x[i]);
        if (v > largest)
            largest = v;
        out[i] = largest;
    }
}
} // namespace

KRN_VECTOR_RUNNING(KRN_VECTOR_DEFINE)
