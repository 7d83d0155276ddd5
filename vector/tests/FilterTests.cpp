// Filters of the reference kernels against independent references: the biquad cascade against a
// direct-form-I loop, correlation and convolution against direct sums, polynomials against
// Horner's scheme in long double; and their edge values.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelArrayHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace filter_tests {

namespace
{
using krn_test::bitsOf;
using krn_test::uniformValues;

// An alias of the shared kernel fixture, which supplies the kernels member. The tests write
// this->kernels because the base class depends on the type parameter.
template <typename T>
using FilterKernels = krn_tables_test::KernelTest<T>;
TYPED_TEST_SUITE(FilterKernels, krn_tables_test::ElementTypes);

// ---- Biquad cascade ----

// Textbook sections (lowpass 1 kHz, peak +6 dB at 3 kHz, highpass 40 Hz at 48 kHz), divided by
// a0 and laid out as b0, b1, b2, a0, a1, a2 with a NaN in the a0 slot, which must never be read.
std::vector<double> designedSections()
{
    const double fs = 48000;
    std::vector<double> coeffs;
    // Dividing by a0 makes the leading feedback coefficient 1, so a filter never needs its slot.
    // The NaN there guards this: one multiplication by it would turn the outputs into NaN.
    const auto add = [&](double b0, double b1, double b2, double a0, double a1, double a2) {
        for (double c : {b0 / a0, b1 / a0, b2 / a0, std::numeric_limits<double>::quiet_NaN(), a1 / a0, a2 / a0})
            coeffs.push_back(c);
    };
    // Frequency in radians per sample: 1000 Hz at 48 kHz gives about 0.131.
    const auto angle = [fs](double f) { return 2 * std::numbers::pi * f / fs; };
    {
        // At frequency 0 the numerator and the denominator both add up to 2 (1 - c), so the
        // lowpass passes a constant with gain 1.
        const double w = angle(1000), alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
        add((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    {
        // g is 10^(6/40), about 1.41. The gain at the centre is (alpha g) / (alpha / g) = g^2,
        // about 2, which is the +6 dB.
        const double w = angle(3000), alpha = std::sin(w) / 2, c = std::cos(w), g = std::pow(10.0, 6.0 / 40);
        add(1 + alpha * g, -2 * c, 1 - alpha * g, 1 + alpha / g, -2 * c, 1 - alpha / g);
    }
    {
        // The b coefficients add up to 0, so a constant is blocked. At 40 Hz a2 / a0 is about
        // 0.993, which puts the poles at a radius near 0.996; rounding errors die out slowly
        // there, and this is what float has to cope with.
        const double w = angle(40), alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
        add((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    return coeffs;
}

// y[t] = b0·x[t] + b1·x[t-1] + b2·x[t-2] - a1·y[t-1] - a2·y[t-2], section after section.
std::vector<double> directFormOne(std::vector<double> x, const std::vector<double>& coeffs)
{
    // x is both input and output: each section overwrites it and the next one reads the result.
    // Each section starts with zero history, as the kernel does when its state is zero.
    for (std::size_t j = 0; j < coeffs.size() / 6; ++j)
    {
        const double* c = &coeffs[6 * j];
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x)
        {
            // The indices jump from 2 to 4 because c[3] is the NaN slot.
            const double y = c[0] * v + c[1] * x1 + c[2] * x2 - c[4] * y1 - c[5] * y2;
            x2 = x1;
            // The input has to be saved before v is overwritten with the output below, or the next
            // sample would use y as its x[t-1].
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return x;
}

template <typename T>
std::vector<T> converted(const std::vector<double>& v)
{
    return {v.begin(), v.end()};
}

TYPED_TEST(FilterKernels, BiquadCascadeMatchesTheDirectFormOne)
{
    using T = TypeParam;
    const std::vector<double> coeffs = designedSections();
    const std::vector<double> input = uniformValues<double>(4096, 11);
    const std::vector<double> expected = directFormOne(input, coeffs);

    // The state holds two values per section, so three sections need six. The kernel filters x in
    // place, which is why it works on a converted copy.
    std::vector<T> x = converted<T>(input), c = converted<T>(coeffs), state(6, T(0));
    this->kernels.vBiquadProcess(x.data(), 4096, c.data(), state.data(), 3);
    // Double agrees to the last few bits; float to its own precision, amplified by the poles.
    const double tolerance = sizeof(T) == 8 ? 1e-12 : 1e-4;
    // Stops at the first bad sample: the recursion carries an error on into the later ones.
    for (std::size_t t = 0; t < x.size(); ++t)
        ASSERT_NEAR(x[t], expected[t], tolerance) << "sample " << t;
}

TYPED_TEST(FilterKernels, BiquadInTwoCallsEqualsOneCall)
{
    using T = TypeParam;
    const std::vector<T> c = converted<T>(designedSections());
    const std::vector<T> input = uniformValues<T>(600, 12);
    std::vector<T> whole = input, state(6, T(0));
    this->kernels.vBiquadProcess(whole.data(), 600, c.data(), state.data(), 3);
    // The splits leave a single sample on one side (1 + 599, 599 + 1) or cut at an odd place (37 +
    // 563). All that the second call knows of the first is in partState.
    for (unsigned split : {1u, 37u, 599u})
    {
        std::vector<T> parts = input, partState(6, T(0));
        this->kernels.vBiquadProcess(parts.data(), split, c.data(), partState.data(), 3);
        this->kernels.vBiquadProcess(parts.data() + split, 600 - split, c.data(), partState.data(), 3);
        // Bits are compared, not values within a tolerance: a cut must not change even the
        // rounding, or block sizes would alter the output. The final state must agree too, so that
        // a third call could follow.
        EXPECT_EQ(bitsOf(parts), bitsOf(whole)) << "split at " << split;
        EXPECT_EQ(bitsOf(partState), bitsOf(state)) << "split at " << split;
    }
}

TYPED_TEST(FilterKernels, BiquadIdentityPassesSamplesAndKeepsZeroState)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const std::vector<T> identity{1, 0, 0, nan, 0, 0}; // a0 is never read
    // Signed zeros, the largest finite value and the smallest subnormal show whether anything but
    // a multiplication by 1 happens. Infinity is left out because 0 times infinity is NaN and
    // would spoil the state.
    const std::vector<T> input{0.5, -0.0, 0.0, -3, std::numeric_limits<T>::max(), std::numeric_limits<T>::denorm_min()};
    std::vector<T> x = input, state(2, T(0));
    this->kernels.vBiquadProcess(x.data(), static_cast<unsigned>(x.size()), identity.data(), state.data(), 1);

    std::vector<T> expected = input;
    // The sample is added to a state of +0, and -0 + 0 is +0 when rounding to nearest.
    expected[1] = 0; // -0 comes back as +0
    EXPECT_EQ(bitsOf(x), bitsOf(expected));
    EXPECT_EQ(bitsOf(state), bitsOf(std::vector<T>(2, T(0))));
}

TYPED_TEST(FilterKernels, BiquadWithoutSamplesOrSectionsChangesNothing)
{
    using T = TypeParam;
    const std::vector<T> c = converted<T>(designedSections());
    // No state value is zero and all six differ, so clearing, shifting or swapping them would show
    // even when there is nothing to filter.
    const std::vector<T> input{1, -2, 3}, initialState{0.25, -0.5, 0.75, 1, -1, 2};
    for (auto [n, sections] : {std::pair{0u, 3u}, std::pair{3u, 0u}})
    {
        std::vector<T> x = input, state = initialState;
        this->kernels.vBiquadProcess(x.data(), n, c.data(), state.data(), sections);
        EXPECT_EQ(bitsOf(x), bitsOf(input)) << n << " samples, " << sections << " sections";
        EXPECT_EQ(bitsOf(state), bitsOf(initialState)) << n << " samples, " << sections << " sections";
    }
}

// ---- Correlation and convolution ----

TYPED_TEST(FilterKernels, ConvolutionMatchesTheDirectSum)
{
    using T = TypeParam;
    for (unsigned n : {3u, 4u, 37u})
        for (unsigned m : {1u, 5u, 16u, 33u})
            for (int stride : {1, -1})
            {
                // Output i reads a[i] to a[i + m - 1], so n outputs need n + m - 1 samples. For n
                // = 3 and m = 5 that is 7, and output 2 reads a[2] to a[6].
                const std::vector<T> a = uniformValues<T>(n + m - 1, n * 100 + m), h = uniformValues<T>(m, m);
                std::vector<T> out(n);
                // With stride -1 the filter pointer starts at the last tap and walks back, so tap
                // k is h[m - 1 - k]. Passing h.data() instead would read in front of the array.
                this->kernels.vConv(a.data(), 1, stride == 1 ? h.data() : h.data() + m - 1, stride, out.data(), 1, n,
                                    m);
                for (unsigned i = 0; i < n; ++i)
                {
                    long double exact = 0, magnitude = 0;
                    for (unsigned k = 0; k < m; ++k)
                    {
                        const long double term = static_cast<long double>(a[i + k]) *
                                                 (stride == 1 ? h[k] : h[m - 1 - k]);
                        exact += term;
                        magnitude += std::fabs(term);
                    }
                    // The bound grows with the sum of the absolute terms, not with the result:
                    // terms of opposite sign can cancel to almost nothing while their rounding
                    // errors remain.
                    EXPECT_LE(std::fabs(out[i] - exact), krn_test::gamma<T>(m + 2) * magnitude)
                        << "n " << n << ", m " << m << ", stride " << stride << ", output " << i;
                }
            }
}

TYPED_TEST(FilterKernels, ConvolutionEqualsCorrelationWithTheReversedFilter)
{
    using T = TypeParam;
    // Two full vectors and a remainder in both directions: with 4 lanes, 11 outputs and 9 taps.
    const unsigned n = 2 * krn_test::kReferenceLanes<T> + 3, m = 2 * krn_test::kReferenceLanes<T> + 1;
    const std::vector<T> a = uniformValues<T>(n + m - 1, 21), h = uniformValues<T>(m, 22);
    const std::vector<T> reversedH(h.rbegin(), h.rend());
    std::vector<T> convolved(n), correlated(n);
    this->kernels.vConv(a.data(), 1, h.data() + m - 1, -1, convolved.data(), 1, n, m);
    this->kernels.vConv(a.data(), 1, reversedH.data(), 1, correlated.data(), 1, n, m);
    // Both calls multiply the same pairs in the same order, so they must agree to the bit; reading
    // the filter backwards may not change how the terms are summed.
    EXPECT_EQ(bitsOf(convolved), bitsOf(correlated));
}

TYPED_TEST(FilterKernels, ConvolutionWithoutTapsWritesZeros)
{
    using T = TypeParam;
    const std::vector<T> a(8, T(1)), h(1, T(1));
    // The NaN fill makes an output that was never written stand out from the zeros of an empty
    // sum.
    std::vector<T> out(7, std::numeric_limits<T>::quiet_NaN());
    this->kernels.vConv(a.data(), 1, h.data(), 1, out.data(), 1, 7, 0);
    EXPECT_EQ(bitsOf(out), bitsOf(std::vector<T>(7, T(0))));
}

// ---- Polynomials ----

TYPED_TEST(FilterKernels, PolynomialMatchesHornerInLongDouble)
{
    using T = TypeParam;
    // m counts coefficients, not the degree: 2 is a straight line, and 64 is the most the
    // broadcast table holds.
    for (unsigned m : {2u, 8u, 64u})
    {
        const unsigned n = 2 * krn_test::kReferenceLanes<T> + 3;
        const std::vector<T> x = uniformValues<T>(n, 31), c = uniformValues<T>(m, 32);
        std::vector<T> out(n);
        this->kernels.vPoly(x.data(), c.data(), m, out.data(), n);
        for (unsigned i = 0; i < n; ++i)
        {
            long double exact = 0, magnitude = 0;
            for (unsigned k = 0; k < m; ++k)
            {
                // Horner's scheme takes the highest power first: for m = 2 it gives c[0] x + c[1].
                // The kernel must read its coefficients in the same order.
                exact = exact * x[i] + c[k];
                // The same scheme on absolute values gives the sum of |c[k]| times the powers of
                // |x|, the scale for the bound when terms cancel.
                magnitude = magnitude * std::fabs(x[i]) + std::fabs(c[k]);
            }
            // Each power adds a rounding to its term, each sum one to the total.
            EXPECT_LE(std::fabs(out[i] - exact), krn_test::gamma<T>(2 * m) * magnitude)
                << "m " << m << ", element " << i;
        }
    }
}

TYPED_TEST(FilterKernels, PolynomialEdgeValues)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN(), inf = std::numeric_limits<T>::infinity();
    const unsigned n = 2 * krn_test::kReferenceLanes<T> + 3;
    std::vector<T> x = uniformValues<T>(n, 41);
    // NaN sits near the front and infinity in the very last element, so both the full vectors and
    // the remainder meet a special value.
    x[1] = nan;
    x[n - 1] = inf;
    std::vector<T> out(n);

    // One coefficient: the constant, whatever x is.
    const std::vector<T> constant{T(-2.5)};
    // With a single coefficient x must not enter the result at all: even 0 times NaN or infinity
    // would give NaN.
    this->kernels.vPoly(x.data(), constant.data(), 1, out.data(), n);
    EXPECT_EQ(bitsOf(out), bitsOf(std::vector<T>(n, T(-2.5))));

    // x^3 formed as (x · x) · x.
    const std::vector<T> cube{1, 0, 0, 0};
    // New inputs without NaN or infinity, because the zero coefficients multiply powers of x and 0
    // times infinity is NaN.
    const std::vector<T> finite = uniformValues<T>(n, 42);
    this->kernels.vPoly(finite.data(), cube.data(), 4, out.data(), n);
    // Multiplication of floating-point numbers is not associative, so the exact comparison fixes
    // the order in which the power is built.
    for (unsigned i = 0; i < n; ++i)
        EXPECT_EQ(out[i], (finite[i] * finite[i]) * finite[i]) << i;

    // Written over its own input.
    std::vector<T> inPlace = finite;
    // Input and output are the same array here, so an element must be read completely before its
    // result is stored. The bits must equal those of the run with separate arrays.
    this->kernels.vPoly(inPlace.data(), cube.data(), 4, inPlace.data(), n);
    EXPECT_EQ(bitsOf(inPlace), bitsOf(out));
}

// Beyond the 64 coefficients of the broadcast table the polynomial is still evaluated in full,
// and no coefficient gives 0, rather than reading outside the arrays.
TYPED_TEST(FilterKernels, PolynomialOutsideTheTableStaysSafe)
{
    using T = TypeParam;
    const unsigned n = 2 * krn_test::kReferenceLanes<T> + 3;
    const std::vector<T> x = uniformValues<T>(n, 51);
    std::vector<T> c = uniformValues<T>(100, 52);
    std::vector<T> out(n, std::numeric_limits<T>::quiet_NaN());

    // An empty sum is 0 for every x, and it must be written: out still holds NaN at this point.
    this->kernels.vPoly(x.data(), c.data(), 0, out.data(), n);
    EXPECT_EQ(bitsOf(out), bitsOf(std::vector<T>(n, T(0))));

    // 100 coefficients go well past the 64, so dropping the ones beyond the table would give a
    // different polynomial.
    this->kernels.vPoly(x.data(), c.data(), 100, out.data(), n);
    for (unsigned i = 0; i < n; ++i)
    {
        long double exact = 0, magnitude = 0;
        for (T ck : c)
        {
            exact = exact * x[i] + ck;
            magnitude = magnitude * std::fabs(x[i]) + std::fabs(ck);
        }
        // 200 is twice the 100 coefficients, the same 2 m bound as in the test against Horner's
        // scheme above.
        EXPECT_LE(std::fabs(out[i] - exact), krn_test::gamma<T>(200) * magnitude) << i;
    }
}
} // namespace

}  // namespace filter_tests
