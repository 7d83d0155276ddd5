#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Select.h"

#include <algorithm>

// Linear lookup with clamping or straight-line extrapolation, and quadratic interpolation.
// The vector part computes fractional indices in registers and fetches the table entries one
// lane at a time (SSE4.1 has no gather); the tail branches on the index range and, where the
// formulas below say so, groups its interpolation differently from the vector part.
//
// An index is never allowed past the last entry: the fetch clamps it, so an index at or
// beyond the end reads t[m-1] alone, also where m - 1 is not exact in the element type.
namespace
{
using namespace krn_sse41;

// Whole-number register lanes (non-negative, below 2^31) as 32-bit indices.
inline __m128i toIndex(__m128 whole) { return _mm_cvttps_epi32(whole); }
inline __m128i toIndex(__m128d whole) { return _mm_cvttpd_epi32(whole); }

inline __m128i clampIndex(__m128i k, unsigned int last)
{
    return _mm_min_epu32(k, _mm_set1_epi32(static_cast<int>(last)));
}

// The table entries at the indices of the register's lanes (the low two for double).
inline __m128 fetch(const float* t, __m128i k)
{
    return _mm_setr_ps(t[_mm_extract_epi32(k, 0)], t[_mm_extract_epi32(k, 1)], t[_mm_extract_epi32(k, 2)],
                       t[_mm_extract_epi32(k, 3)]);
}
inline __m128d fetch(const double* t, __m128i k)
{
    return _mm_setr_pd(t[_mm_extract_epi32(k, 0)], t[_mm_extract_epi32(k, 1)]);
}

// Truncation toward zero; NaN and values beyond the int range give INT_MIN, as the instruction does.
inline int truncToInt(float x) { return _mm_cvttss_si32(_mm_set_ss(x)); }
inline int truncToInt(double x) { return _mm_cvttsd_si32(_mm_set_sd(x)); }

// The lookup's common front of the vector part: for an index already clamped to [0, m - 1],
// its fraction and the two neighbouring entries, both indices clamped to the last one.
template <typename T>
struct Neighbours
{
    Reg<T> fraction;
    Reg<T> low;
    Reg<T> high;
};

template <typename T>
Neighbours<T> neighbours(const T* t, unsigned int last, Reg<T> clamped)
{
    const Reg<T> whole = roundTo<_MM_FROUND_TO_ZERO>(clamped);
    const __m128i k = clampIndex(toIndex(whole), last);
    const __m128i k1 = clampIndex(_mm_add_epi32(k, _mm_set1_epi32(1)), last);
    return {sub(clamped, whole), fetch(t, k), fetch(t, k1)};
}

// The tail's interpolation inside the table (0 <= q < m - 1): (1 - f)·t[k] + f·t[k+1].
template <typename T>
T interpolateInside(const T* t, unsigned int last, T q)
{
    const unsigned int whole = static_cast<unsigned int>(q);
    const T f = q - static_cast<T>(whole);
    const unsigned int k = std::min(whole, last);
    return (T(1) - f) * t[k] + f * t[std::min(k + 1, last)];
}

template <typename T>
void tabi(const T* x, T scale, T offset, const T* t, unsigned int m, T* out, unsigned int n)
{
    const unsigned int last = m - 1;
    const T hi = static_cast<T>(last);
    mapWithTail<4>(
        n,
        [t, last](Reg<T> v, Reg<T> s, Reg<T> o, Reg<T> top) {
            const Reg<T> q = add(mul(v, s), o);
            const Reg<T> c = sseMin(sseMax(q, splat(T(0))), top);
            const auto e = neighbours(t, last, c);
            // At the top (f = 0) the last entry itself, exactly, whatever value it holds.
            return selectLessEqual(top, c, e.high, add(e.low, mul(sub(e.high, e.low), e.fraction)));
        },
        [t, last](T v, T s, T o, T top) {
            const T q = v * s + o;
            if (q < 0)
                return t[0];
            if (q < top)
                return interpolateInside(t, last, q);
            return t[last];
        },
        out, Array{x}, Scalar{scale}, Scalar{offset}, Scalar{hi});
}

template <typename T>
void tabiExtrapolated(const T* x, T scale, T offset, const T* t, unsigned int m, T* out, unsigned int n)
{
    const unsigned int last = m - 1;
    const T hi = static_cast<T>(last);
    const T firstSlope = t[1] - t[0];
    const T lastSlope = t[last] - t[last - 1];
    mapWithTail<4>(
        n,
        [t, last](Reg<T> v, Reg<T> s, Reg<T> o, Reg<T> top, Reg<T> s0, Reg<T> s1) {
            const Reg<T> q = add(mul(v, s), o);
            const Reg<T> low = sseMax(q, splat(T(0)));
            const auto e = neighbours(t, last, sseMin(low, top));
            const Reg<T> beyond = add(mul(sub(q, low), s0), mul(sub(q, sseMin(q, top)), s1));
            return add(add(beyond, e.low), mul(sub(e.high, e.low), e.fraction));
        },
        [t, last](T v, T s, T o, T top, T s0, T s1) {
            const T q = v * s + o;
            if (q < 0)
                return q * s0 + t[0];
            if (q < top)
                return interpolateInside(t, last, q);
            return (q - top) * s1 + t[last];
        },
        out, Array{x}, Scalar{scale}, Scalar{offset}, Scalar{hi}, Scalar{firstSlope}, Scalar{lastSlope});
}

template <typename T>
void interpolateQuadratic(const T* t, const T* positions, T* out, unsigned int n)
{
    // The parabola through t[k-1], t[k], t[k+1] at d = p - k, k = max(trunc(p), 1); positions
    // below 1 extrapolate the first parabola. No length is given, so nothing is clamped above.
    const __m128i one = _mm_set1_epi32(1);
    mapWithTail<4>(
        n,
        [t, one](Reg<T> p) {
            const Reg<T> whole = sseMax(roundTo<_MM_FROUND_TO_ZERO>(p), splat(T(1)));
            const Reg<T> d = sub(p, whole);
            const Reg<T> d2 = mul(d, d);
            const __m128i k = toIndex(whole);
            const Reg<T> below = fetch(t, _mm_sub_epi32(k, one));
            const Reg<T> centre = fetch(t, k);
            const Reg<T> above = fetch(t, _mm_add_epi32(k, one));
            const Reg<T> sides = add(mul(add(d, d2), above), mul(sub(d2, d), below));
            return add(mul(splat(T(0.5)), sides), sub(centre, mul(d2, centre)));
        },
        [t](T p) {
            const int k = std::max(truncToInt(p), 1);
            const T d = p - static_cast<T>(k);
            const T d2 = d * d;
            return T(0.5) * ((d2 - d) * t[k - 1] + (d + d2) * t[k + 1]) + (T(1) - d2) * t[k];
        },
        out, Array{positions});
}
} // namespace

void KRNSSE41::vTabi(const float* x, float scale, float offset, const float* table, unsigned int m, float* out,
                     unsigned int n) const
{
    tabi(x, scale, offset, table, m, out, n);
}
void KRNSSE41::vTabi(const double* x, double scale, double offset, const double* table, unsigned int m, double* out,
                     unsigned int n) const
{
    tabi(x, scale, offset, table, m, out, n);
}

void KRNSSE41::vTabiExtrp(const float* x, float scale, float offset, const float* table, unsigned int m, float* out,
                          unsigned int n) const
{
    tabiExtrapolated(x, scale, offset, table, m, out, n);
}
void KRNSSE41::vTabiExtrp(const double* x, double scale, double offset, const double* table, unsigned int m,
                          double* out, unsigned int n) const
{
    tabiExtrapolated(x, scale, offset, table, m, out, n);
}

void KRNSSE41::vInterpQuad(const float* table, const float* pos, float* out, unsigned int n) const
{
    interpolateQuadratic(table, pos, out, n);
}
void KRNSSE41::vInterpQuad(const double* table, const double* pos, double* out, unsigned int n) const
{
    interpolateQuadratic(table, pos, out, n);
}
