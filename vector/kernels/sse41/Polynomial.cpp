#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Elementwise.h"

#include <array>

// Polynomials with the highest power first: out = c[m-1] + c[m-2]·x + … + c[0]·x^(m-1), each
// power formed as the previous power times x (running powers, not Horner's scheme).

using namespace krn_sse41;

namespace
{
constexpr unsigned tableSize = 64;

template <typename V, typename Coeffs>
V runningPowers(V x, const Coeffs& c, unsigned m)
{
    V g = c[m - 1];
    V p = x;
    for (int k = static_cast<int>(m) - 2; k >= 0; --k)
    {
        g = g + p * c[k];
        p = p * x;
    }
    return g;
}

template <typename T>
void polynomial(const T* x, const T* c, unsigned m, T* out, unsigned n)
{
    // Outside the table's reach: no coefficient gives the empty polynomial 0, and a longer
    // polynomial is evaluated from c directly, with the same values.
    if (m == 0 || m > tableSize)
    {
        for (unsigned i = 0; i < n; ++i)
            out[i] = m == 0 ? T(0) : runningPowers(x[i], c, m);
        return;
    }
    // Each coefficient broadcast once per call, so the vector loop only loads and multiplies.
    std::array<Reg<T>, tableSize> table;
    for (unsigned k = 0; k < m; ++k)
        table[k] = Reg<T>::broadcast(c[k]);
    elementwise<T, 1>(
        std::array{x}, std::array{out}, n, [&](Reg<T> v) { return std::array{runningPowers(v, table, m)}; },
        [&](T v) { return std::array{runningPowers(v, c, m)}; });
}
} // namespace

void KRNSSE41::vPoly(const float* x, const float* coeffs, unsigned int m, float* out, unsigned int n) const
{
    polynomial(x, coeffs, m, out, n);
}

void KRNSSE41::vPoly(const double* x, const double* coeffs, unsigned int m, double* out, unsigned int n) const
{
    polynomial(x, coeffs, m, out, n);
}
