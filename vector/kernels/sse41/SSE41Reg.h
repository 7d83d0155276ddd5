#pragma once

#include <smmintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// One SSE register of float or double lanes with the arithmetic the kernels need, so that a
// formula written once over `auto` runs on registers in the vector part and on scalars in the
// tail. Every operator is one IEEE step per lane; nothing is fused.
namespace krn_sse41
{
template <typename T>
struct Reg;

template <>
struct Reg<float>
{
    static constexpr int lanes = 4;
    __m128 v;

    static Reg zero() { return {_mm_setzero_ps()}; }
    static Reg broadcast(float s) { return {_mm_set1_ps(s)}; }
    template <bool Aligned>
    static Reg load(const float* p) { return {Aligned ? _mm_load_ps(p) : _mm_loadu_ps(p)}; }
    template <bool Aligned>
    void store(float* p) const { Aligned ? _mm_store_ps(p, v) : _mm_storeu_ps(p, v); }

    // (L0 + L1) + (L2 + L3)
    float hsum() const
    {
        const __m128 pairs = _mm_add_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_movehl_ps(pairs, pairs)));
    }
    Reg reversed() const { return {_mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3))}; }
};

template <>
struct Reg<double>
{
    static constexpr int lanes = 2;
    __m128d v;

    static Reg zero() { return {_mm_setzero_pd()}; }
    static Reg broadcast(double s) { return {_mm_set1_pd(s)}; }
    template <bool Aligned>
    static Reg load(const double* p) { return {Aligned ? _mm_load_pd(p) : _mm_loadu_pd(p)}; }
    template <bool Aligned>
    void store(double* p) const { Aligned ? _mm_store_pd(p, v) : _mm_storeu_pd(p, v); }

    // L0 + L1
    double hsum() const { return _mm_cvtsd_f64(_mm_add_sd(v, _mm_unpackhi_pd(v, v))); }
    Reg reversed() const { return {_mm_shuffle_pd(v, v, 1)}; }
};

inline Reg<float> operator+(Reg<float> a, Reg<float> b) { return {_mm_add_ps(a.v, b.v)}; }
inline Reg<float> operator-(Reg<float> a, Reg<float> b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Reg<float> operator*(Reg<float> a, Reg<float> b) { return {_mm_mul_ps(a.v, b.v)}; }
inline Reg<double> operator+(Reg<double> a, Reg<double> b) { return {_mm_add_pd(a.v, b.v)}; }
inline Reg<double> operator-(Reg<double> a, Reg<double> b) { return {_mm_sub_pd(a.v, b.v)}; }
inline Reg<double> operator*(Reg<double> a, Reg<double> b) { return {_mm_mul_pd(a.v, b.v)}; }

// The SSE maximum: p when p > q, otherwise q, so a NaN in either operand or an equal pair
// (+0 and -0) gives the second operand. The scalar form keeps the tail identical.
inline Reg<float> sseMax(Reg<float> p, Reg<float> q) { return {_mm_max_ps(p.v, q.v)}; }
inline Reg<double> sseMax(Reg<double> p, Reg<double> q) { return {_mm_max_pd(p.v, q.v)}; }
template <typename T>
T sseMax(T p, T q)
{
    return p > q ? p : q;
}

// The value with its sign bit cleared, NaNs included.
inline Reg<float> magnitude(Reg<float> x) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), x.v)}; }
inline Reg<double> magnitude(Reg<double> x) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), x.v)}; }
inline float magnitude(float x) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) & 0x7FFFFFFFu); }
inline double magnitude(double x)
{
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFull);
}

// Products of interleaved complex values (re, im pairs) held in registers:
// (ar·br − ai·bi, ar·bi + ai·br) per pair, the same steps as the scalar formula.
inline Reg<float> complexProduct(Reg<float> a, Reg<float> b)
{
    const __m128 byRe = _mm_mul_ps(a.v, _mm_moveldup_ps(b.v));
    const __m128 byIm = _mm_mul_ps(_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(2, 3, 0, 1)), _mm_movehdup_ps(b.v));
    return {_mm_addsub_ps(byRe, byIm)};
}
inline Reg<double> complexProduct(Reg<double> a, Reg<double> b)
{
    const __m128d byRe = _mm_mul_pd(a.v, _mm_movedup_pd(b.v));
    const __m128d byIm = _mm_mul_pd(_mm_shuffle_pd(a.v, a.v, 1), _mm_unpackhi_pd(b.v, b.v));
    return {_mm_addsub_pd(byRe, byIm)};
}

inline bool isAligned(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 15u) == 0; }

template <typename... P>
bool allAligned(const P*... p)
{
    return (isAligned(p) && ...);
}

template <typename T, std::size_t N>
bool allAligned(const std::array<T*, N>& arrays)
{
    for (const T* p : arrays)
        if (!isAligned(p))
            return false;
    return true;
}

// Whole-register memory access of one path: aligned or unaligned loads and stores.
template <bool Aligned>
struct Access
{
    template <typename T>
    static Reg<T> load(const T* p) { return Reg<T>::template load<Aligned>(p); }
    template <typename T>
    static void store(T* p, Reg<T> r) { r.template store<Aligned>(p); }
};

// Runs block(i, access) for every block of B elements below nv = (int)n / B * B, with aligned
// access when `aligned` holds and unaligned access otherwise; returns nv, where the tail starts.
template <int B, typename Block>
unsigned forBlocks(unsigned n, bool aligned, Block&& block)
{
    const int nv = static_cast<int>(n) / B * B;
    if (aligned)
        for (int i = 0; i < nv; i += B)
            block(i, Access<true>{});
    else
        for (int i = 0; i < nv; i += B)
            block(i, Access<false>{});
    return static_cast<unsigned>(nv);
}
} // namespace krn_sse41
