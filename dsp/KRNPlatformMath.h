#pragma once

#include "platform/VectorPlatform.h"

// The platform's vector routines by element type, so that code written once for float and
// double reaches the right routine. Dense arrays; every routine may work in place.
template <typename T>
struct KRNPlatformRoutines;

template <>
struct KRNPlatformRoutines<double>
{
    static constexpr auto exp = vplat::vvexp;
    static constexpr auto log = vplat::vvlog;
    static constexpr auto sqrt = vplat::vvsqrt;
    static constexpr auto sincos = vplat::vvsincos;
    static constexpr auto abs = vplat::vDSP_vabsD;
    static constexpr auto threshold = vplat::vDSP_vthrD;
    static constexpr auto clip = vplat::vDSP_vclipD;
    static constexpr auto reverse = vplat::vDSP_vrvrsD;
    static constexpr auto conv = vplat::vDSP_convD;
    static constexpr auto copy = vplat::cblas_dcopy;
    static constexpr auto maxv = vplat::vDSP_maxvD;
};

template <>
struct KRNPlatformRoutines<float>
{
    static constexpr auto exp = vplat::vvexpf;
    static constexpr auto log = vplat::vvlogf;
    static constexpr auto sqrt = vplat::vvsqrtf;
    static constexpr auto sincos = vplat::vvsincosf;
    static constexpr auto abs = vplat::vDSP_vabs;
    static constexpr auto threshold = vplat::vDSP_vthr;
    static constexpr auto clip = vplat::vDSP_vclip;
    static constexpr auto reverse = vplat::vDSP_vrvrs;
    static constexpr auto conv = vplat::vDSP_conv;
    static constexpr auto copy = vplat::cblas_scopy;
    static constexpr auto maxv = vplat::vDSP_maxv;
};

template <typename T>
struct KRNPlatformMath
{
    using R = KRNPlatformRoutines<T>;

    static void exp(T* out, const T* x, unsigned int n) { R::exp(out, x, count(n)); }
    static void log(T* out, const T* x, unsigned int n) { R::log(out, x, count(n)); }
    static void sqrt(T* out, const T* x, unsigned int n) { R::sqrt(out, x, count(n)); }
    // Sine into the first output, cosine into the second.
    static void sincos(T* sine, T* cosine, const T* x, unsigned int n) { R::sincos(sine, cosine, x, count(n)); }
    static void abs(T* out, const T* x, unsigned int n) { R::abs(x, 1, out, 1, n); }
    // out = max(x, lower)
    static void raise(T* out, const T* x, T lower, unsigned int n) { R::threshold(x, 1, &lower, out, 1, n); }
    // out = lower where x < lower, upper where x > upper, else x
    static void clip(T* out, const T* x, T lower, T upper, unsigned int n) { R::clip(x, 1, &lower, &upper, out, 1, n); }
    static void reverse(T* x, unsigned int n) { R::reverse(x, 1, n); }
    // out[j] = Σ over k < m of signal[j + k]·filter[k], for j < n
    static void correlate(const T* signal, const T* filter, T* out, unsigned int n, unsigned int m)
    {
        R::conv(signal, 1, filter, 1, out, 1, n, m);
    }
    // out[i·outStride] = x[i·stride], for i < n
    static void stridedCopy(const T* x, int stride, T* out, int outStride, unsigned int n)
    {
        R::copy(static_cast<int>(n), x, stride, out, outStride);
    }
    // out[j] = Σ over k < m of taps[k]·signal[j + m − 1 − k], for j < n: signal holds the m − 1
    // samples before the first output's, then the n new ones.
    static void convolve(const T* signal, const T* taps, T* out, unsigned int n, unsigned int m)
    {
        R::conv(signal, 1, taps + (m - 1), -1, out, 1, n, m);
    }
    // The largest (signed) value; −infinity for n = 0.
    static T max(const T* x, unsigned int n)
    {
        T result;
        R::maxv(x, 1, &result, n);
        return result;
    }

private:
    // vForce takes its count by address.
    struct Count
    {
        int value;
        operator const int*() const { return &value; }
    };
    static Count count(unsigned int n) { return {static_cast<int>(n)}; }
};
