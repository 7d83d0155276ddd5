// The exported filters and filter responses: Butterworth and Linkwitz-Riley magnitudes against
// the textbook formulas (at the corner, an octave away and across a frequency grid), and the
// correlation, decimation and polynomial forms against direct sums.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace exported_filter_tests {

namespace
{
using namespace krn_export_test;

template <typename T>
class ExportedFilters : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedFilters, RealTypes);

// |H| of an order-N Butterworth filter: 1 / sqrt(1 + (f/fc)^2N), with fc/f for the high-pass.
long double butterworth(long double fc, long double order, bool highPass, long double f)
{
    const long double r = highPass ? fc / f : f / fc;
    return 1 / std::sqrt(1 + std::pow(r, 2 * order));
}

// A Linkwitz-Riley filter of order N is two Butterworth filters of order N/2 in series.
long double linkwitzRiley(long double fc, long double order, bool highPass, long double f)
{
    const long double b = butterworth(fc, order / 2, highPass, f);
    return b * b;
}

TYPED_TEST(ExportedFilters, ButterworthIsHalfPowerAtTheCorner)
{
    using T = TypeParam;
    const T fc = 1000;
    for (const bool highPass : {false, true})
        for (const T order : {1, 2, 3, 4, 8})
        {
            T out;
            vKRN_vButterworthResp(fc, order, highPass, &fc, &out, 1);
            EXPECT_NEAR(out, 1 / std::sqrt(2.0L), 2 * this->eps) << "order " << order << ", high-pass " << highPass;
            vKRN_vLinkwitzRileyResp(fc, order, highPass, &fc, &out, 1);
            EXPECT_NEAR(out, 0.5, 2 * this->eps) << "order " << order << ", high-pass " << highPass;
        }
}

TYPED_TEST(ExportedFilters, AnOctaveAwayFromTheCorner)
{
    using T = TypeParam;
    const T fc = 250, above = 500, below = 125;
    T out;
    // Low-pass order 2 at 2 fc: 1/sqrt(1 + 2^4); the high-pass mirrors it at fc / 2.
    vKRN_vButterworthResp(fc, T(2), false, &above, &out, 1);
    EXPECT_NEAR(out, 1 / std::sqrt(17.0L), 4 * this->eps);
    vKRN_vButterworthResp(fc, T(2), true, &below, &out, 1);
    EXPECT_NEAR(out, 1 / std::sqrt(17.0L), 4 * this->eps);
    // Linkwitz-Riley order 4 at 2 fc: 1 / (1 + 2^4).
    vKRN_vLinkwitzRileyResp(fc, T(4), false, &above, &out, 1);
    EXPECT_NEAR(out, 1 / 17.0L, 4 * this->eps);
    vKRN_vLinkwitzRileyResp(fc, T(4), true, &below, &out, 1);
    EXPECT_NEAR(out, 1 / 17.0L, 4 * this->eps);
}

TYPED_TEST(ExportedFilters, MagnitudesAcrossTheSpectrum)
{
    using T = TypeParam;
    const T fc = 700;
    std::vector<T> f;
    for (long double v = 20; v <= 20000; v *= 1.25L)
        f.push_back(static_cast<T>(v));
    const auto n = static_cast<unsigned int>(f.size());
    // Orders 0 and 0.5 meet the exponents 0 and 1 that skip the power step.
    for (const bool highPass : {false, true})
        for (const T order : {0.0, 0.5, 1.0, 2.0, 3.0, 4.5})
        {
            std::vector<T> b(n), lr(n);
            vKRN_vButterworthResp(fc, order, highPass, f.data(), b.data(), n);
            vKRN_vLinkwitzRileyResp(fc, order, highPass, f.data(), lr.data(), n);
            for (unsigned int i = 0; i < n; ++i)
            {
                const long double bExpected = butterworth(fc, order, highPass, f[i]);
                const long double lrExpected = linkwitzRiley(fc, order, highPass, f[i]);
                // ln r times 2N before the exponential: the error grows with |ln r| and the order.
                const long double bound = 128 * this->eps * std::max<long double>(1, order);
                EXPECT_NEAR(b[i], bExpected, bound * bExpected) << "order " << order << ", f " << f[i];
                EXPECT_NEAR(lr[i], lrExpected, bound * lrExpected) << "order " << order << ", f " << f[i];
            }
        }
}

TYPED_TEST(ExportedFilters, CorrelationAndConvolutionWithStrides)
{
    using T = TypeParam;
    const unsigned int n = 9, m = 4;
    const std::vector<T> signal = operands<T>(2 * (n + m - 1), 1), taps = operands<T>(m, 2);
    std::vector<T> out(3 * n, -7);
    // Signal at stride 2, filter walked backwards from its last tap (convolution), output at stride 3.
    vKRN_vConv(signal.data(), 2, taps.data() + m - 1, -1, out.data(), 3, n, m);
    for (unsigned int i = 0; i < n; ++i)
    {
        long double sum = 0;
        for (unsigned int k = 0; k < m; ++k)
            sum += static_cast<long double>(signal[2 * (i + k)]) * taps[m - 1 - k];
        EXPECT_NEAR(out[3 * i], sum, 16 * this->eps) << "output " << i;
        EXPECT_EQ(out[3 * i + 1], -7);
        EXPECT_EQ(out[3 * i + 2], -7);
    }
}

TYPED_TEST(ExportedFilters, DecimationAndPolynomial)
{
    using T = TypeParam;
    const unsigned int n = 11, m = 5;
    const int step = 3;
    const std::vector<T> in1 = operands<T>((n - 1) * step + m, 3), in2 = operands<T>((n - 1) * step + m, 4);
    const std::vector<T> filter = operands<T>(m, 5);
    std::vector<T> out(n), out1(n), out2(n);
    vKRN_vDownsample(in1.data(), step, filter.data(), m, out.data(), n);
    vKRN_vDownsample2(in1.data(), in2.data(), step, filter.data(), m, out1.data(), out2.data(), n);
    for (unsigned int i = 0; i < n; ++i)
    {
        long double sum1 = 0, sum2 = 0;
        for (unsigned int k = 0; k < m; ++k)
        {
            sum1 += static_cast<long double>(in1[i * step + k]) * filter[k];
            sum2 += static_cast<long double>(in2[i * step + k]) * filter[k];
        }
        EXPECT_NEAR(out[i], sum1, 16 * this->eps) << i;
        EXPECT_NEAR(out1[i], sum1, 16 * this->eps) << i;
        EXPECT_NEAR(out2[i], sum2, 16 * this->eps) << i;
    }

    // Highest power first: 2 x^3 - x^2 + 0.5 x + 3, by Horner's scheme in long double.
    const std::vector<T> coefficients{2, -1, 0.5, 3}, x = operands<T>(n, 6);
    std::vector<T> values(n);
    vKRN_vPoly(x.data(), coefficients.data(), 4, values.data(), n);
    for (unsigned int i = 0; i < n; ++i)
    {
        long double p = 0;
        for (const T c : coefficients)
            p = p * x[i] + c;
        EXPECT_NEAR(values[i], p, 64 * this->eps) << "x " << x[i];
    }
}
} // namespace

}  // namespace exported_filter_tests
