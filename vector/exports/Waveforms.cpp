/*
 * Builds periodic waveforms and a Hann window from whole-array steps, with later steps working in
 * place on out, so no temporary buffer is needed.
 */
#include "vector/exports/Waveforms.h"

#include "vector/exports/Steps.h"

using namespace krn_exports;

namespace
{
// The constant in the element type: the double value, or the float nearest to it.
template <class T>
constexpr T twoPi = static_cast<T>(6.283185307179586);

template <class T>
void squareWave(const T* x, T* out, unsigned int n)
{
    // x = 0.3 gives 0.55, which rounds to 1; x = 0.8 gives 1.05, whose fraction 0.05 rounds to 0.
    kernel().vsAdd(x, T(0.25), out, n);
    fraction(out, out, n);
    nearestInteger(out, out, n);
}

template <class T>
void pulseWave(const T* x, T* out, const T* e, unsigned int n)
{
    kernel().vTriNorm(x, out, n);
    // The exponents come before the base. As out is already overwritten here, e must be a separate
    // array.
    pick<T>(vvpowf, vvpow)(out, e, out, ForceCount{n});
    nearestInteger(out, out, n);
}

template <class T>
void raisedCosine(const T* x, T* out, unsigned int n)
{
    kernel().vsMul(x, twoPi<T>, out, n);
    pick<T>(vvcosf, vvcos)(out, out, ForceCount{n});
    const T minusHalf = -0.5, half = 0.5;
    pick<T>(vDSP_vsmsa, vDSP_vsmsaD)(out, 1, &minusHalf, &half, out, 1, n);
}

template <class T>
void hannWindow(T* out, unsigned int n, vKRN_vHann_Type type)
{
    pick<T>(vDSP_hann_window, vDSP_hann_windowD)(out, n, vDSP_HANN_DENORM);
    if (type == 0)
        kernel().vsMul(out, T(2), out, n);
}
} // namespace

KRN_VECTOR_WAVEFORMS(KRN_VECTOR_DEFINE)
