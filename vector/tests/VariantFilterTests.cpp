// Worked values of the biquad cascade, the FIR kernels and the polynomial in every variant this
// processor runs: impulse responses, which products a fused variant rounds, blocks split across
// calls, short correlations and convolutions, decimation with no taps and with the input
// ending right at an inaccessible page, and polynomial values.
#include "testing/KernelTestSupport.h"
#include "vector/tests/KernelArrayHarness.h"
#include "vector/tests/PageGuardedArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace variant_filter_tests {

namespace
{
using krn_test::bitsOf;
using krn_test::runnableKernels;
using krn_test::uniformValues;
using krn_test::VariantKernels;

template <typename T>
class VariantFilters : public ::testing::Test
{
};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(VariantFilters, RealTypes);

template <typename T>
T nan()
{
    return std::numeric_limits<T>::quiet_NaN();
}

// ---- Biquad cascade ----

// b0, b1, b2, a0, a1, a2 of one section.
template <typename T>
std::vector<T> section(T b0, T b1, T b2, T a1, T a2)
{
    return {b0, b1, b2, T(1), a1, a2};
}

TYPED_TEST(VariantFilters, BiquadImpulseThroughOnePole)
{
    using T = TypeParam;
    const std::vector<T> c = section<T>(1, 0, 0, T(-0.5), 0);
    for (const VariantKernels& k : runnableKernels())
    {
        std::vector<T> x = {1, 0, 0, 0}, state = {0, 0};
        k.kernels->vBiquadProcess(x.data(), 4, c.data(), state.data(), 1);
        EXPECT_EQ(x, (std::vector<T>{1, T(0.5), T(0.25), T(0.125)})) << k.variant.name;
        EXPECT_EQ(state, (std::vector<T>{T(0.0625), T(0)})) << k.variant.name;
    }
}

// After an impulse sample (x = 1, y = b0) s1 = b1 - a1·b0 and s2 = b2 - a2·b0. With b1 and b2
// set to the rounded products, s2 is 0 in every variant (a2·y is always rounded first), and
// s1 is 0 where the product a1·y is rounded and its rounding error where it is fused.
TYPED_TEST(VariantFilters, BiquadFusesAllProductsButA2TimesY)
{
    using T = TypeParam;
    const T b0 = T(0.1), a = T(1) / T(3);
    const T rounded = a * b0;
    const std::vector<T> c = section<T>(b0, rounded, rounded, a, a);
    for (const VariantKernels& k : runnableKernels())
    {
        std::vector<T> x = {1}, state = {0, 0};
        k.kernels->vBiquadProcess(x.data(), 1, c.data(), state.data(), 1);
        const T s1 = k.variant.fma ? std::fma(-a, b0, rounded) : T(0);
        EXPECT_EQ(bitsOf(state), bitsOf(std::vector<T>{s1, T(0)})) << k.variant.name;
        if (k.variant.fma)
        {
            EXPECT_NE(s1, T(0)) << "the example shows no rounding";
        }
    }
}

template <typename T>
std::vector<T> twoSections()
{
    std::vector<T> c = section<T>(T(0.2), T(0.3), T(0.15), T(-0.6), T(0.25));
    const std::vector<T> second = section<T>(T(1.1), T(-0.4), T(0.7), T(0.35), T(-0.3));
    c.insert(c.end(), second.begin(), second.end());
    return c;
}

// The state carries the cascade from one call to the next: a block in two calls gives the
// bits of one call; and the cascade gives what its sections give one after another.
TYPED_TEST(VariantFilters, BiquadBlocksSplitAcrossCallsAndSectionsInTurn)
{
    using T = TypeParam;
    const std::vector<T> c = twoSections<T>();
    const std::vector<T> signal = uniformValues<T>(1000, 4);
    for (const VariantKernels& k : runnableKernels())
    {
        SCOPED_TRACE(k.variant.name);
        std::vector<T> whole = signal, split = signal, inTurn = signal;
        std::vector<T> s(4, T(0)), t(4, T(0)), u(4, T(0));
        k.kernels->vBiquadProcess(whole.data(), 1000, c.data(), s.data(), 2);
        k.kernels->vBiquadProcess(split.data(), 333, c.data(), t.data(), 2);
        k.kernels->vBiquadProcess(split.data() + 333, 667, c.data(), t.data(), 2);
        k.kernels->vBiquadProcess(inTurn.data(), 1000, c.data(), u.data(), 1);
        k.kernels->vBiquadProcess(inTurn.data(), 1000, c.data() + 6, u.data() + 2, 1);
        EXPECT_EQ(bitsOf(split), bitsOf(whole));
        EXPECT_EQ(bitsOf(t), bitsOf(s));
        EXPECT_EQ(bitsOf(inTurn), bitsOf(whole));
        EXPECT_EQ(bitsOf(u), bitsOf(s));
    }
}

TYPED_TEST(VariantFilters, BiquadWithoutSamplesOrSectionsTouchesNothing)
{
    using T = TypeParam;
    const std::vector<T> c = twoSections<T>();
    for (const VariantKernels& k : runnableKernels())
    {
        std::vector<T> x = {1, 2, 3}, state = {4, 5, 6, 7};
        k.kernels->vBiquadProcess(x.data(), 0, c.data(), state.data(), 2);
        k.kernels->vBiquadProcess(x.data(), 3, c.data(), state.data(), 0);
        k.kernels->vBiquadProcess(static_cast<T*>(nullptr), 0, nullptr, nullptr, 0);
        EXPECT_EQ(x, (std::vector<T>{1, 2, 3})) << k.variant.name;
        EXPECT_EQ(state, (std::vector<T>{4, 5, 6, 7})) << k.variant.name;
    }
}

// ---- FIR kernels ----

TYPED_TEST(VariantFilters, ShortCorrelationAndConvolution)
{
    using T = TypeParam;
    const std::vector<T> a = {1, 2, 3, 4}, f = {1, 10};
    for (const VariantKernels& k : runnableKernels())
    {
        std::vector<T> out(3);
        k.kernels->vConv(a.data(), 1, f.data(), 1, out.data(), 1, 3, 2);
        EXPECT_EQ(out, (std::vector<T>{21, 32, 43})) << k.variant.name;
        // The filter pointer at its last tap, read backwards; the other strides are not used.
        k.kernels->vConv(a.data(), 3, f.data() + 1, -1, out.data(), -2, 3, 2);
        EXPECT_EQ(out, (std::vector<T>{12, 23, 34})) << k.variant.name;
    }
}

// Small integers keep every product and sum exact, so the defining sums hold to the bit in
// every order: blocks of outputs, lane sums of the taps and the remaining taps alike.
TYPED_TEST(VariantFilters, LongerFiltersGiveTheDefiningSums)
{
    using T = TypeParam;
    const unsigned int n = 37;
    for (unsigned int m : {3u, 11u, 40u})
        for (int step : {1, 2, 3})
        {
            std::vector<T> in((n - 1) * step + m), f(m);
            for (std::size_t i = 0; i < in.size(); ++i)
                in[i] = static_cast<T>(static_cast<int>(i % 7) - 3);
            for (unsigned int j = 0; j < m; ++j)
                f[j] = static_cast<T>(static_cast<int>(j % 5) - 2);
            std::vector<T> expected(n), reversed(f.rbegin(), f.rend());
            for (unsigned int o = 0; o < n; ++o)
                for (unsigned int j = 0; j < m; ++j)
                    expected[o] += in[o * step + j] * f[j];
            for (const VariantKernels& k : runnableKernels())
            {
                SCOPED_TRACE(::testing::Message() << k.variant.name << ", taps " << m << ", step " << step);
                std::vector<T> out(n), out2(n);
                k.kernels->vDownsample(in.data(), step, f.data(), m, out.data(), n);
                EXPECT_EQ(out, expected);
                k.kernels->vDownsample2(in.data(), in.data(), step, f.data(), m, out.data(), out2.data(), n);
                EXPECT_EQ(out, expected);
                EXPECT_EQ(out2, expected);
                if (step != 1)
                    continue;
                k.kernels->vConv(in.data(), 1, f.data(), 1, out.data(), 1, n, m);
                EXPECT_EQ(out, expected);
                k.kernels->vConv(in.data(), 1, reversed.data() + m - 1, -1, out.data(), 1, n, m);
                EXPECT_EQ(out, expected);
            }
        }
}

// Without taps every output is +0, whatever it held, and neither the input nor the filter is
// read; without outputs nothing is written.
TYPED_TEST(VariantFilters, NoTapsGiveZerosAndNoOutputsWriteNothing)
{
    using T = TypeParam;
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : {5u, 37u})
        {
            SCOPED_TRACE(::testing::Message() << k.variant.name << ", n " << n);
            const std::vector<T> zeros(n, T(0));
            std::vector<T> out(n, nan<T>()), out2(n, nan<T>());
            k.kernels->vDownsample(nullptr, 2, nullptr, 0, out.data(), n);
            EXPECT_EQ(bitsOf(out), bitsOf(zeros));
            out.assign(n, nan<T>());
            k.kernels->vDownsample2(nullptr, nullptr, 2, nullptr, 0, out.data(), out2.data(), n);
            EXPECT_EQ(bitsOf(out), bitsOf(zeros));
            EXPECT_EQ(bitsOf(out2), bitsOf(zeros));
            out.assign(n, nan<T>());
            k.kernels->vConv(nullptr, 1, nullptr, -1, out.data(), 1, n, 0);
            EXPECT_EQ(bitsOf(out), bitsOf(zeros));

            krn_test::GuardedArray<T> none(0, 1);
            const std::vector<T> in(64, T(1));
            k.kernels->vDownsample(in.data(), 2, in.data(), 3, none.data(), 0);
            k.kernels->vDownsample2(in.data(), in.data(), 2, in.data(), 3, none.data(), none.data(), 0);
            k.kernels->vConv(in.data(), 1, in.data(), 1, none.data(), 1, 0, 3);
            EXPECT_TRUE(none.guardsIntact());
        }
}

// Outputs with fused products may differ from the reference in the last bits only; two inputs
// give what each gives alone, bit for bit, and a convolution what the correlation with the
// reversed filter gives.
TYPED_TEST(VariantFilters, PairedAndReversedFormsAgreeToTheBit)
{
    using T = TypeParam;
    const unsigned int n = 41;
    for (unsigned int m : {3u, 19u, 40u})
        for (int step : {1, 2})
        {
            const std::size_t span = (n - 1) * step + m;
            const std::vector<T> p = uniformValues<T>(span, m), q = uniformValues<T>(span, m + 1),
                                 f = uniformValues<T>(m, m + 2);
            const std::vector<T> reversed(f.rbegin(), f.rend());
            for (const VariantKernels& k : runnableKernels())
            {
                SCOPED_TRACE(::testing::Message() << k.variant.name << ", taps " << m << ", step " << step);
                std::vector<T> one1(n), one2(n), two1(n), two2(n);
                k.kernels->vDownsample(p.data(), step, f.data(), m, one1.data(), n);
                k.kernels->vDownsample(q.data(), step, f.data(), m, one2.data(), n);
                k.kernels->vDownsample2(p.data(), q.data(), step, f.data(), m, two1.data(), two2.data(), n);
                EXPECT_EQ(bitsOf(two1), bitsOf(one1));
                EXPECT_EQ(bitsOf(two2), bitsOf(one2));
                k.kernels->vConv(p.data(), 1, f.data(), 1, one1.data(), 1, n, m);
                k.kernels->vConv(p.data(), 1, reversed.data() + m - 1, -1, two1.data(), 1, n, m);
                EXPECT_EQ(bitsOf(two1), bitsOf(one1));
            }
        }
}

// The input ends exactly where the last output's window ends, (n - 1)·step + m elements from
// its start, and the filter ends (or, read backwards, starts) at an inaccessible page: no
// variant reads beyond, and the results are those of ordinary memory.
TYPED_TEST(VariantFilters, NothingIsReadBeyondTheLastWindow)
{
    using T = TypeParam;
    for (unsigned int n : {1u, 17u, 40u})
        for (unsigned int m : {1u, 9u, 37u})
            for (int step : {1, 3})
            {
                const std::size_t span = (n - 1) * step + m;
                const std::vector<T> in = uniformValues<T>(span, n + m), f = uniformValues<T>(m, m);
                krn_test::PageGuardedArray<T> in1(span, true), in2(span, true), filter(m, true), filterFirst(m, false);
                in1.assign(in.data(), span);
                in2.assign(in.data(), span);
                filter.assign(f.data(), m);
                filterFirst.assign(f.data(), m);
                for (const VariantKernels& k : runnableKernels())
                {
                    SCOPED_TRACE(::testing::Message()
                                 << k.variant.name << ", n " << n << ", taps " << m << ", step " << step);
                    std::vector<T> expected(n), out(n), out2(n);
                    k.kernels->vDownsample(in.data(), step, f.data(), m, expected.data(), n);
                    k.kernels->vDownsample(in1.data(), step, filter.data(), m, out.data(), n);
                    EXPECT_EQ(bitsOf(out), bitsOf(expected));
                    k.kernels->vDownsample2(in1.data(), in2.data(), step, filter.data(), m, out.data(), out2.data(), n);
                    EXPECT_EQ(bitsOf(out), bitsOf(expected));
                    EXPECT_EQ(bitsOf(out2), bitsOf(expected));
                    if (step != 1)
                        continue;
                    k.kernels->vConv(in.data(), 1, f.data(), 1, expected.data(), 1, n, m);
                    k.kernels->vConv(in1.data(), 1, filter.data(), 1, out.data(), 1, n, m);
                    EXPECT_EQ(bitsOf(out), bitsOf(expected));
                    k.kernels->vConv(in.data(), 1, f.data() + m - 1, -1, expected.data(), 1, n, m);
                    k.kernels->vConv(in1.data(), 1, filterFirst.data() + m - 1, -1, out.data(), 1, n, m);
                    EXPECT_EQ(bitsOf(out), bitsOf(expected));
                }
            }
}

// ---- Polynomial ----

// Each x fills an array of one element (the tail alone) and one of 67 (main part and tail).
template <typename T>
void expectPolynomial(const std::vector<T>& c, T x, T expected)
{
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : {1u, 67u})
        {
            std::vector<T> in(n, x), out(n);
            k.kernels->vPoly(in.data(), c.data(), static_cast<unsigned int>(c.size()), out.data(), n);
            const std::vector<T> all(n, expected);
            if (std::isnan(expected))
                EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](T v) { return std::isnan(v); })) << k.variant.name;
            else
                EXPECT_EQ(bitsOf(out), bitsOf(all)) << k.variant.name << ", x " << x << ", n " << n;
        }
}

TYPED_TEST(VariantFilters, PolynomialValues)
{
    using T = TypeParam;
    expectPolynomial<T>({2, 3, 5}, 10, 235);
    // One coefficient is the constant, whatever x is.
    expectPolynomial<T>({T(-1.5)}, nan<T>(), T(-1.5));
    expectPolynomial<T>({T(-1.5)}, std::numeric_limits<T>::infinity(), T(-1.5));
    // No coefficient is the empty polynomial.
    expectPolynomial<T>({}, 3, 0);
    // Running powers: x·x overflows, and infinity times the zero coefficient is NaN.
    const T huge = std::ldexp(T(1), std::numeric_limits<T>::max_exponent / 2 + 6);
    expectPolynomial<T>({0, 0, 1}, huge, nan<T>());
    // x³ is x·(x·x), rounded twice.
    for (const T x : uniformValues<T>(8, 5))
        expectPolynomial<T>({1, 0, 0, 0}, x, x * (x * x));
}

// The smoothed values evaluate their cubic in place: the same bits as a separate output.
TYPED_TEST(VariantFilters, PolynomialInPlace)
{
    using T = TypeParam;
    const std::vector<T> c = uniformValues<T>(4, 6);
    const std::vector<T> x = uniformValues<T>(67, 7);
    for (const VariantKernels& k : runnableKernels())
    {
        std::vector<T> out(x.size()), inPlace = x;
        k.kernels->vPoly(x.data(), c.data(), 4, out.data(), 67);
        k.kernels->vPoly(inPlace.data(), c.data(), 4, inPlace.data(), 67);
        EXPECT_EQ(bitsOf(inPlace), bitsOf(out)) << k.variant.name;
    }
}
} // namespace

}  // namespace variant_filter_tests
