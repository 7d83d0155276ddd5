#include "vector/kernels/KRNSSE41.h"

// A cascade of second-order sections in transposed direct form II, sample by sample. Each
// section has 6 coefficients b0, b1, b2, a0, a1, a2 (already divided by a0, which is not read)
// and 2 states s1, s2 that the caller keeps between calls.

namespace
{
template <typename T>
void cascade(T* x, unsigned n, const T* coeffs, T* state, unsigned sections)
{
    if (n == 0 || sections == 0)
        return;
    for (unsigned t = 0; t < n; ++t)
    {
        T v = x[t];
        for (unsigned j = 0; j < sections; ++j)
        {
            const T* c = coeffs + 6 * j;
            T* s = state + 2 * j;
            const T y = c[0] * v + s[0];
            s[0] = (c[1] * v + s[1]) - c[4] * y;
            s[1] = c[2] * v - c[5] * y;
            v = y;
        }
        x[t] = v;
    }
}
} // namespace

void KRNSSE41::vBiquadProcess(double* x, unsigned int n, const double* coeffs, double* state,
                              unsigned int numSections) const
{
    cascade(x, n, coeffs, state, numSections);
}

void KRNSSE41::vBiquadProcess(float* x, unsigned int n, const float* coeffs, float* state,
                              unsigned int numSections) const
{
    cascade(x, n, coeffs, state, numSections);
}
