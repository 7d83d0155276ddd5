#pragma once

#include "vector/exports/Copies.h"
#include "vector/exports/Routes.h"

// Steps that several composite exported functions share. Each works on whole arrays and may
// run in place (out the same array as x).
namespace krn_exports
{
// The count of a vForce routine, which takes a pointer to an int. Written as a temporary in
// the call, it lives until the routine returns. Counts are below 2^31.
class ForceCount
{
public:
    explicit ForceCount(unsigned int n) : mN(static_cast<int>(n)) {}
    operator const int*() const { return &mN; }

private:
    int mN;
};

template <class T>
void naturalLog(const T* x, T* out, unsigned int n)
{
    pick<T>(vvlogf, vvlog)(out, x, ForceCount{n});
}

template <class T>
void exponential(const T* x, T* out, unsigned int n)
{
    pick<T>(vvexpf, vvexp)(out, x, ForceCount{n});
}

// The nearest integer, a tie to the even one: the one rule of every rounding step.
template <class T>
void nearestInteger(const T* x, T* out, unsigned int n)
{
    pick<T>(vvnintf, vvnint)(out, x, ForceCount{n});
}

// x - trunc(x), with the sign of x.
template <class T>
void fraction(const T* x, T* out, unsigned int n)
{
    pick<T>(vDSP_vfrac, vDSP_vfracD)(x, 1, out, 1, n);
}

// out = e^(x * s)
template <class T>
void scaledExponential(const T* x, T s, T* out, unsigned int n)
{
    kernel().vsMul(x, s, out, n);
    exponential(out, out, n);
}

// out = ln(x) * s
template <class T>
void scaledLog(const T* x, T s, T* out, unsigned int n)
{
    naturalLog(x, out, n);
    kernel().vsMul(out, s, out, n);
}

// out = x^p as e^(ln(x) * p): p = 0 gives 1 for every x, p = 1 gives x itself; otherwise a
// negative x gives NaN, and x = 0 gives 0 for p > 0 and infinity for p < 0.
template <class T>
void constantPower(const T* x, T p, T* out, unsigned int n)
{
    if (p == 0)
        kernel().vFill(out, T(1), n);
    else if (p == 1)
    {
        if (x != out)
            vKRN_vCopy(x, out, n);
    }
    else
    {
        scaledLog(x, p, out, n);
        exponential(out, out, n);
    }
}
} // namespace krn_exports
