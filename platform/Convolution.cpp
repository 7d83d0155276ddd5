#include "platform/Avx2Dispatch.h"
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <immintrin.h>

#include <algorithm>

namespace vplat
{
namespace
{
using detail::Strided;

// One AVX register of T and its operations: a product rounded, then added (never fused), as
// the scalar loop does.
template <class T>
struct Lanes;

template <>
struct Lanes<float>
{
    using V = __m256;
    static constexpr vDSP_Length width = 8;
    [[gnu::target("avx2")]] static V zero() { return _mm256_setzero_ps(); }
    [[gnu::target("avx2")]] static V load(const float* p) { return _mm256_loadu_ps(p); }
    [[gnu::target("avx2")]] static V broadcast(float v) { return _mm256_set1_ps(v); }
    [[gnu::target("avx2")]] static V mulAdd(V sum, V a, V b) { return _mm256_add_ps(sum, _mm256_mul_ps(a, b)); }
    [[gnu::target("avx2")]] static void store(float* p, V v) { _mm256_storeu_ps(p, v); }
};

template <>
struct Lanes<double>
{
    using V = __m256d;
    static constexpr vDSP_Length width = 4;
    [[gnu::target("avx2")]] static V zero() { return _mm256_setzero_pd(); }
    [[gnu::target("avx2")]] static V load(const double* p) { return _mm256_loadu_pd(p); }
    [[gnu::target("avx2")]] static V broadcast(double v) { return _mm256_set1_pd(v); }
    [[gnu::target("avx2")]] static V mulAdd(V sum, V a, V b) { return _mm256_add_pd(sum, _mm256_mul_pd(a, b)); }
    [[gnu::target("avx2")]] static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
};

// Outputs start … start + Registers·width − 1 with their sums in registers through every tap.
template <class T, vDSP_Length Registers>
[[gnu::target("avx2")]] void registerTile(const T* a, Strided<const T> filter, T* c, vDSP_Length start, vDSP_Length p)
{
    using L = Lanes<T>;
    typename L::V sums[Registers];
    for (auto& sum : sums)
        sum = L::zero();
    for (vDSP_Length k = 0; k < p; ++k)
    {
        const typename L::V tap = L::broadcast(filter[k]);
        for (vDSP_Length r = 0; r < Registers; ++r)
            sums[r] = L::mulAdd(sums[r], L::load(a + start + r * L::width + k), tap);
    }
    for (vDSP_Length r = 0; r < Registers; ++r)
        L::store(c + start + r * L::width, sums[r]);
}

// The outputs that fill whole registers, four, two or one register at a time (independent sums
// hide the latency of the additions); returns how many were formed.
template <class T>
[[gnu::target("avx2")]] vDSP_Length correlateAvx2(const T* a, Strided<const T> filter, T* c, vDSP_Length n,
                                                  vDSP_Length p)
{
    constexpr vDSP_Length width = Lanes<T>::width;
    vDSP_Length start = 0;
    for (; start + 4 * width <= n; start += 4 * width)
        registerTile<T, 4>(a, filter, c, start, p);
    if (start + 2 * width <= n)
    {
        registerTile<T, 2>(a, filter, c, start, p);
        start += 2 * width;
    }
    if (start + width <= n)
    {
        registerTile<T, 1>(a, filter, c, start, p);
        start += width;
    }
    return start;
}

// Every output sums its taps from 0 in tap order, whichever loop computes it.
template <class T>
void correlate(const T* a, vDSP_Stride ia, const T* f, vDSP_Stride ifs, T* c, vDSP_Stride ic, vDSP_Length n,
               vDSP_Length p)
{
    const Strided signal{a, ia};
    const Strided filter{f, ifs};
    const Strided out{c, ic};
    if (ia != 1 || ic != 1)
    {
        for (vDSP_Length i = 0; i < n; ++i)
        {
            T sum = 0;
            for (vDSP_Length k = 0; k < p; ++k)
                sum += signal[i + k] * filter[k];
            out[i] = sum;
        }
        return;
    }
    // Dense data: with AVX2 the sums of whole registers of outputs stay in registers; otherwise,
    // and for the outputs left over, taps in the outer loop and a block of outputs in the inner
    // one, which the compiler vectorises across outputs.
    const vDSP_Length done = detail::hasAvx2() ? correlateAvx2(a, filter, c, n, p) : 0;
    a += done;
    c += done;
    n -= done;
    constexpr vDSP_Length blockLength = 256;
    T sums[blockLength];
    for (vDSP_Length start = 0; start < n; start += blockLength)
    {
        const vDSP_Length length = std::min(blockLength, n - start);
        const T* x = a + start;
        std::fill_n(sums, length, T(0));
        for (vDSP_Length k = 0; k < p; ++k)
        {
            const T tap = filter[k];
            for (vDSP_Length i = 0; i < length; ++i)
                sums[i] += x[i + k] * tap;
        }
        std::copy_n(sums, length, c + start);
    }
}
} // namespace

void vDSP_conv(const float* a, vDSP_Stride ia, const float* f, vDSP_Stride ifs, float* c, vDSP_Stride ic, vDSP_Length n,
               vDSP_Length p)
{
    correlate(a, ia, f, ifs, c, ic, n, p);
}

void vDSP_convD(const double* a, vDSP_Stride ia, const double* f, vDSP_Stride ifs, double* c, vDSP_Stride ic,
                vDSP_Length n, vDSP_Length p)
{
    correlate(a, ia, f, ifs, c, ic, n, p);
}
} // namespace vplat
