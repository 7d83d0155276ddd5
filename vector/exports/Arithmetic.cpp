#include "vector/exports/Arithmetic.h"

#include "vector/exports/Routes.h"

using namespace krn_exports;

namespace
{
template <class T>
void biquadCascade(T* data, unsigned int n, const T* coefficients, T* state, unsigned int sections)
{
    if (sections != 0)
        kernel().vBiquadProcess(data, n, coefficients, state, sections);
}

template <class T>
void oneMinus(const T* x, T* out, unsigned int n)
{
    const T minusOne = -1, one = 1;
    pick<T>(vDSP_vsmsa, vDSP_vsmsaD)(x, 1, &minusOne, &one, out, 1, n);
}

// a * (1 - b) as a * b - a, negated in place.
template <class T>
void timesOneMinus(const T* a, const T* b, T* out, unsigned int n)
{
    pick<T>(vDSP_vmsb, vDSP_vmsbD)(a, 1, b, 1, a, 1, out, 1, n);
    pick<T>(vDSP_vneg, vDSP_vnegD)(out, 1, out, 1, n);
}

// A NaN element fails the comparison and gives s.
template <class T>
void smallerThanScalar(const T* x, T s, T* out, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = x[i] < s ? x[i] : s;
}
} // namespace

KRN_VECTOR_ARITHMETIC(KRN_VECTOR_DEFINE)
