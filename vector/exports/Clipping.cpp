#include "vector/exports/Clipping.h"

#include "vector/exports/Steps.h"

#include <cmath>
#include <limits>

using namespace krn_exports;

namespace
{
template <class T>
void clipToUnit(const T* x, T* out, unsigned int n)
{
    const T lo = -1, hi = 1;
    pick<T>(vDSP_vclip, vDSP_vclipD)(x, 1, &lo, &hi, out, 1, n);
}

// 2 round(x / 2) - x, made positive, with the sign of x.
template <class T>
void mirror(const T* x, T* out, unsigned int n)
{
    kernel().vsMul(x, T(0.5), out, n);
    nearestInteger(out, out, n);
    kernel().vsMul(out, T(2), out, n);
    kernel().vSub(out, x, out, n);
    pick<T>(vDSP_vabs, vDSP_vabsD)(out, 1, out, 1, n);
    pick<T>(vvcopysignf, vvcopysign)(out, out, x, ForceCount{n});
}

// x - 2 round(x / 2)
template <class T>
void wrapByTwo(const T* x, T* out, unsigned int n)
{
    kernel().vsMul(x, T(0.5), out, n);
    nearestInteger(out, out, n);
    kernel().vsMul(out, T(-2), out, n);
    kernel().vAdd(out, x, out, n);
}

template <class T>
void periodRemainder(const T* x, T period, T* out, unsigned int n)
{
    kernel().vsMul(x, T(1) / period, out, n);
    fraction(out, out, n);
    kernel().vsMul(out, period, out, n);
}

void signedConstant(const float* x, float t, float c, float* out, unsigned int n)
{
    vDSP_vthrsc(x, 1, &t, &c, out, 1, n);
}

void signedConstant(const double* x, double t, double c, double* out, unsigned int n)
{
    kernel().vThreshSignedConst(x, t, c, out, n);
}

template <class T>
void undenormalize(const T* x, T* out, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = std::fabs(x[i]) < std::numeric_limits<T>::min() ? T(0) : x[i];
}

// The scalars arrive as copies, so the caller's stay as they were.
template <class T>
void wrapGreaterThan(T* x, T threshold, T w, T* out, unsigned int n)
{
    pick<T>(vDSP_vthr, vDSP_vthrD)(x, 1, &threshold, out, 1, n); // m = max(x, thr)
    pick<T>(vDSP_vneg, vDSP_vnegD)(out, 1, out, 1, n);
    kernel().vsAdd(out, w, out, n); // out = w - m
    kernel().vAdd(x, out, x, n);    // x = x + w - m
    kernel().vsAdd(x, -w, x, n);    // x = x - m
    kernel().vAdd(x, out, out, n);  // out = x - m + w - m
}
} // namespace

KRN_VECTOR_CLIPPING(KRN_VECTOR_DEFINE)
