/*
 * Chains platform and kernel array steps into the elementary functions that need more than one
 * call, then defines the whole math table. Intermediate values live in the output, in a scratch
 * array or, for the sinc, in the input itself.
 */
#include "vector/exports/Math.h"

#include "vector/exports/Steps.h"

#include <cmath>

using namespace krn_exports;

namespace
{
// The constants in the element type: the double value, or the float nearest to it.
template <class T>
constexpr T ln2 = static_cast<T>(0.6931471805599453);
template <class T>
constexpr T pi = static_cast<T>(3.141592653589793);
constexpr double twoOverPi = 0.6366197723675814;

template <class T>
void binaryLog(const T* x, T* out, unsigned int n)
{
    naturalLog(x, out, n);
    pick<T>(vDSP_vsdiv, vDSP_vsdivD)(out, 1, &ln2<T>, out, 1, n);
}

template <class T>
void complexExponential(const T* re, const T* im, T* scratch, T* outRe, T* outIm, unsigned int n)
{
    // scratch is written before im is read, so the two must not share memory.
    exponential(re, scratch, n);
    pick<T>(vvsincosf, vvsincos)(outIm, outRe, im, ForceCount{n});
    kernel().vMul(scratch, outRe, n);
    kernel().vMul(scratch, outIm, n);
}

template <class T>
void sinc(T* x, T* out, unsigned int n)
{
    kernel().vsMul(x, pi<T>, x, n);
    pick<T>(vvsinf, vvsin)(out, x, ForceCount{n});
    // This runs after the sine, which it overwrites with 1 where x is 0, so the division gives 1/1
    // and not 0/0.
    for (unsigned int i = 0; i < n; ++i)
        if (x[i] == 0) // the limit 1, and a divisor that keeps it
        {
            out[i] = 1;
            x[i] = 1;
        }
    // The divisor comes first in this routine: the result is out / x.
    pick<T>(vDSP_vdiv, vDSP_vdivD)(x, 1, out, 1, out, 1, n);
}

void arctangentShaper(const double* x, double limit, double* out, unsigned int n)
{
    // With limit 1, k is about 0.637, and x = k gives k * pi/4 = 0.5.
    const double k = limit * twoOverPi;
    vDSP_vsdivD(x, 1, &k, out, 1, n);
    vvatan(out, out, ForceCount{n});
    kernel().vsMul(out, k, out, n);
}
} // namespace

KRN_VECTOR_MATH(KRN_VECTOR_DEFINE)
