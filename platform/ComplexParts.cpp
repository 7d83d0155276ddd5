/*
 * Does the radix-2 or radix-4 step that precedes the transforms of the parts, and the reordering
 * that follows them. Each call narrows its choices before the loop starts: the number of parts,
 * then the AVX2 or plain copy, then unit or general stride, so the inner loops hold no such
 * branches. The shared bodies are forced inline so that they are compiled for the instruction set
 * of the function that wraps them. The two passes communicate through the caller's pairs array,
 * whose layout must stay the same in both.
 */
#include "platform/ComplexParts.h"

#include "platform/Avx2Dispatch.h"

#include <type_traits>

namespace vplat::detail
{
namespace
{
using UnitStride = std::integral_constant<vDSP_Stride, 1>;

// The product is the bare formula, without the NaN recovery that std::complex multiplication has
// by default, so the loops stay free of branches.
template <class T>
struct Complex
{
    T re, im;
    Complex operator+(Complex o) const { return {re + o.re, im + o.im}; }
    Complex operator-(Complex o) const { return {re - o.re, im - o.im}; }
    Complex operator*(Complex o) const { return {re * o.re - im * o.im, re * o.im + im * o.re}; }
    // Times -i forward (sign 1), +i inverse (sign -1): a quarter turn in the transform's direction.
    Complex quarterTurn(T sign) const { return {sign * im, -sign * re}; }
};

// k counts complex points, so point k occupies values 2k and 2k + 1.
template <class T>
[[gnu::always_inline]] inline void store(T* pairs, vDSP_Stride k, Complex<T> z)
{
    pairs[2 * k] = z.re;
    pairs[2 * k + 1] = z.im;
}

// Points k, k + q, k + 2q and k + 3q (q = n/4) at once, into the four quarters of the pairs. In
// halves, the first two quarters hold a and the last two b; the twiddle of k + q is the quarter
// turn of that of k, so one quarter of the table serves. In quarters, each holds its part.
template <bool quarters, class T, class Stride>
[[gnu::always_inline]] inline void splitLoop(const T* __restrict re, const T* __restrict im, Stride s,
                                             T* __restrict pairs, const T* __restrict twRe, const T* __restrict twIm,
                                             T sign, vDSP_Stride n)
{
    // n has to be a multiple of 4, or the last points would be left out. The __restrict pointers
    // also require that input and pairs do not overlap.
    const vDSP_Stride q = n / 4;
    // Offsets count values, two to a point: for n = 16 the quarters begin at values 0, 8, 16 and
    // 24, which are points 0, 4, 8 and 12.
    T* __restrict y0 = pairs;
    T* __restrict y1 = pairs + n / 2;
    T* __restrict y2 = pairs + n;
    T* __restrict y3 = pairs + 3 * n / 2;
    for (vDSP_Stride k = 0; k < q; ++k)
    {
        const Complex<T> x0{re[k * s], im[k * s]}, x1{re[(k + q) * s], im[(k + q) * s]};
        const Complex<T> x2{re[(k + 2 * q) * s], im[(k + 2 * q) * s]};
        const Complex<T> x3{re[(k + 3 * q) * s], im[(k + 3 * q) * s]};
        // The inverse needs conjugate twiddles, which sign = -1 gives from the same table.
        const Complex<T> w{twRe[k], sign * twIm[k]};
        if constexpr (quarters)
        {
            const Complex<T> w2 = w * w, w3 = w2 * w;
            // A four-point transform in two layers, before the twiddles. For n = 4 and input 1, 2,
            // 3, 4 forward: u0 = 4, u1 = -2, v0 = 6 and v1 = 2i, so the outputs are 10, -2 + 2i,
            // -2 and -2 - 2i.
            const Complex<T> u0 = x0 + x2, u1 = x0 - x2, v0 = x1 + x3, v1 = (x1 - x3).quarterTurn(sign);
            store(y0, k, u0 + v0);
            store(y1, k, (u1 + v1) * w);
            store(y2, k, (u0 - v0) * w2);
            store(y3, k, (u1 - v1) * w3);
        }
        else
        {
            // Sums and differences of points n/2 apart: x0 pairs with x2 and x1 with x3. Only the
            // differences take a twiddle.
            store(y0, k, x0 + x2);
            store(y1, k, x1 + x3);
            store(y2, k, (x0 - x2) * w);
            store(y3, k, ((x1 - x3) * w).quarterTurn(sign));
        }
    }
}

// One pass over the input at its stride, the unit stride as a constant so that loop vectorises.
template <bool quarters, class T>
[[gnu::always_inline]] inline void splitBody(const T* twRe, const T* twIm, SplitView<const T> in, T* pairs,
                                             vDSP_Length n, bool forward)
{
    const T sign = forward ? T(1) : T(-1);
    // Signed, so that the index products remain correct for a negative stride.
    const vDSP_Stride points = static_cast<vDSP_Stride>(n);
    if (in.stride == 1)
        splitLoop<quarters>(in.re, in.im, UnitStride{}, pairs, twRe, twIm, sign, points);
    else
        splitLoop<quarters>(in.re, in.im, in.stride, pairs, twRe, twIm, sign, points);
}

// Deals the parts out in turn, so output bin parts * m + r is bin m of part r. For n = 8 in two
// parts, bin 5 has m = 2 and r = 1 and is read from values 12 and 13. With parts as a constant the
// inner loop has a fixed length.
template <vDSP_Stride parts, class T, class Stride>
[[gnu::always_inline]] inline void mergeLoop(const T* __restrict pairs, T* __restrict re, T* __restrict im, Stride s,
                                             vDSP_Stride n)
{
    for (vDSP_Stride m = 0; m < n / parts; ++m)
        for (vDSP_Stride r = 0; r < parts; ++r)
        {
            const T* __restrict y = pairs + r * (2 * n / parts);
            re[(parts * m + r) * s] = y[2 * m];
            im[(parts * m + r) * s] = y[2 * m + 1];
        }
}

// A value of parts other than 4 is treated as 2.
template <class T>
[[gnu::always_inline]] inline void mergeBody(const T* pairs, SplitView<T> out, vDSP_Length n, vDSP_Length parts)
{
    const vDSP_Stride points = static_cast<vDSP_Stride>(n);
    // The generic parameter carries either the constant stride type or a run-time stride into
    // mergeLoop.
    const auto loop = [&](auto stride) {
        if (parts == 4)
            mergeLoop<4>(pairs, out.re, out.im, stride, points);
        else
            mergeLoop<2>(pairs, out.re, out.im, stride, points);
    };
    if (out.stride == 1)
        loop(UnitStride{});
    else
        loop(out.stride);
}

// May run only where the processor has AVX2, so it is reached through dispatched, which tests for
// that.
template <bool quarters, class T>
[[gnu::target("avx2")]] void splitAvx2(const T* twRe, const T* twIm, SplitView<const T> in, T* pairs, vDSP_Length n,
                                       bool forward)
{
    splitBody<quarters>(twRe, twIm, in, pairs, n, forward);
}

template <bool quarters, class T>
void splitPlain(const T* twRe, const T* twIm, SplitView<const T> in, T* pairs, vDSP_Length n, bool forward)
{
    splitBody<quarters>(twRe, twIm, in, pairs, n, forward);
}

template <class T>
[[gnu::target("avx2")]] void mergeAvx2(const T* pairs, SplitView<T> out, vDSP_Length n, vDSP_Length parts)
{
    mergeBody(pairs, out, n, parts);
}

// Turns the run-time parts into the template argument quarters, and fetches the twiddle tables for
// length n once, outside the loop.
template <class T>
void split(const Twiddles<T>& twiddles, SplitView<const T> in, T* pairs, vDSP_Length n, vDSP_Length parts, bool forward)
{
    if (parts == 4)
        dispatched<splitAvx2<true, T>, splitPlain<true, T>>(twiddles.re(n), twiddles.im(n), in, pairs, n, forward);
    else
        dispatched<splitAvx2<false, T>, splitPlain<false, T>>(twiddles.re(n), twiddles.im(n), in, pairs, n, forward);
}
} // namespace

void splitIntoParts(const Twiddles<float>& twiddles, SplitView<const float> in, float* pairs, vDSP_Length n,
                    vDSP_Length parts, bool forward)
{
    split(twiddles, in, pairs, n, parts, forward);
}

void splitIntoParts(const Twiddles<double>& twiddles, SplitView<const double> in, double* pairs, vDSP_Length n,
                    vDSP_Length parts, bool forward)
{
    split(twiddles, in, pairs, n, parts, forward);
}

// The plain copy is mergeBody itself, built for the baseline instruction set.
void mergeParts(const float* pairs, SplitView<float> out, vDSP_Length n, vDSP_Length parts)
{
    dispatched<mergeAvx2<float>, mergeBody<float>>(pairs, out, n, parts);
}

void mergeParts(const double* pairs, SplitView<double> out, vDSP_Length n, vDSP_Length parts)
{
    dispatched<mergeAvx2<double>, mergeBody<double>>(pairs, out, n, parts);
}
} // namespace vplat::detail
