// Polynomials with the highest power first: out = c[m-1] + c[m-2]·x + … + c[0]·x^(m-1), each
// power formed as the previous power times x (running powers, not Horner's scheme).
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
constexpr unsigned int kTableSize = 64;

template <typename V, typename Coefficients>
V runningPowers(V x, const Coefficients& c, unsigned int m)
{
    V g = c[m - 1];
    V p = x;
    for (int k = static_cast<int>(m) - 2; k >= 0; --k)
    {
        g = add(g, mul(p, c[k]));
        p = mul(p, x);
    }
    return g;
}

template <typename T>
void polynomial(const T* x, const T* c, unsigned int m, T* out, unsigned int n)
{
    // Outside the table's reach: no coefficient gives the empty polynomial 0, and a longer
    // polynomial is evaluated from c directly, with the same values.
    if (m == 0 || m > kTableSize)
    {
        for (unsigned int i = 0; i < n; ++i)
            out[i] = m == 0 ? T(0) : runningPowers(x[i], c, m);
        return;
    }
    // Each coefficient broadcast once per call, so the vector loop only loads and multiplies.
    Reg<T> table[kTableSize];
    for (unsigned int k = 0; k < m; ++k)
        table[k] = splat(c[k]);
    mapWithTail<1>(
        n, [&](Reg<T> v) { return runningPowers(v, table, m); }, [&](T v) { return runningPowers(v, c, m); }, out,
        Array{x});
}
} // namespace
} // namespace krn_sse41

void KRNSSE41::vPoly(const float* x, const float* coeffs, unsigned int m, float* out, unsigned int n) const
{
    krn_sse41::polynomial(x, coeffs, m, out, n);
}

void KRNSSE41::vPoly(const double* x, const double* coeffs, unsigned int m, double* out, unsigned int n) const
{
    krn_sse41::polynomial(x, coeffs, m, out, n);
}
