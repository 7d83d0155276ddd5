/*
 * Checks the vector routines against hand-worked results or plain reference loops, in float and
 * double where both variants exist. A typed test takes its routine from pick, runs it on small
 * literals or seeded random data, and compares exactly unless the reference is computed in long
 * double. Outputs are often prefilled with a marker value, so a write into a stride gap or beyond
 * the requested count shows up as a changed element.
 */
#include "platform/VectorPlatform.h"
#include "platform/tests/PrecisionApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace vector_routines_test {

namespace
{
using namespace vplat;

template <class T>
class VectorRoutines : public ::testing::Test
{
protected:
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    // Different seeds keep a signal and its filter from being the same sequence.
    static std::vector<T> randomValues(std::size_t n, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<T> value(-2, 2);
        std::vector<T> v(n);
        for (T& x : v)
            x = value(random);
        return v;
    }
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(VectorRoutines, Precisions);

TEST(VectorRoutines, PrecisionConversions)
{
    // 3e38f lies close to the largest finite float, and -0.1f has no exact binary form; widening
    // must keep the float's own value, hence the cast of the float literal in the expectation.
    const float single[] = {1.5f, -0.1f, 3e38f};
    double widened[6] = {};
    vDSP_vspdp(single, 1, widened, 2, 3);
    EXPECT_EQ(widened[0], 1.5);
    EXPECT_EQ(widened[2], static_cast<double>(-0.1f));
    EXPECT_EQ(widened[4], static_cast<double>(3e38f));
    EXPECT_EQ(widened[1], 0);

    // Rounded to nearest: just below half an ulp above 1 goes down, just above goes up, and the
    // exact half goes to the even neighbour.
    const double halfUlp = std::ldexp(1.0, -24);
    // Floats just above 1 are 2^-23 apart, which is two halfUlp. The last entry lies midway
    // between 1 + 2^-23 and 1 + 2^-22; the latter has the even significand, so this tie goes up
    // while the tie at 1 + halfUlp goes down.
    const double wide[] = {1 + halfUlp * 0.9, 1 + halfUlp * 1.1, 1 + halfUlp, 1 + 3 * halfUlp};
    float narrowed[4];
    vDSP_vdpsp(wide, 1, narrowed, 1, 4);
    EXPECT_EQ(narrowed[0], 1.0f);
    EXPECT_EQ(narrowed[1], 1.0f + std::ldexp(1.0f, -23));
    EXPECT_EQ(narrowed[2], 1.0f);
    EXPECT_EQ(narrowed[3], 1.0f + std::ldexp(1.0f, -22));
}

TYPED_TEST(VectorRoutines, RampComputesEachValueFromItsIndex)
{
    using T = TypeParam;
    const T start = 0.1, step = 0.3;
    // 1001 values at stride 2 end at index 2000, so 2001 elements are just enough and the last
    // value has no gap after it; this is why the gap check stops at i < 1000.
    std::vector<T> out(2001, -1);
    pick<T>(vDSP_vramp, vDSP_vrampD)(&start, &step, out.data(), 2, 1001);
    for (std::size_t i = 0; i < 1001; ++i)
    {
        // An implementation that kept adding step would gather rounding errors and fail this exact
        // comparison at larger indices.
        EXPECT_EQ(out[2 * i], start + static_cast<T>(i) * step) << i;
        if (i < 1000)
        {
            EXPECT_EQ(out[2 * i + 1], -1);
        }
    }
}

TYPED_TEST(VectorRoutines, ClearWritesZerosAtItsStride)
{
    using T = TypeParam;
    std::vector<T> x{1, 2, 3, 4, 5};
    pick<T>(vDSP_vclr, vDSP_vclrD)(x.data(), 2, 3);
    EXPECT_EQ(x, (std::vector<T>{0, 2, 0, 4, 0}));
}

TYPED_TEST(VectorRoutines, ReductionsMatchPlainLoops)
{
    using T = TypeParam;
    const std::vector<T> x = this->randomValues(301, 3);
    for (const vDSP_Stride stride : {1, 3, -2})
    {
        // The count shrinks with the stride to stay inside the 301 values: 301, 100 and 150
        // elements for strides 1, 3 and -2.
        const vDSP_Length n = 301 / std::abs(stride);
        // A negative stride walks down from the pointer it is given, so that pointer must be the
        // highest element used: for -2, index 149 * 2 = 298, ending at index 0.
        const T* first = stride < 0 ? x.data() + (n - 1) * -stride : x.data();
        T largest = -std::numeric_limits<T>::infinity(), largestMagnitude = 0;
        long double sum = 0;
        for (vDSP_Length i = 0; i < n; ++i)
        {
            const T v = first[static_cast<vDSP_Stride>(i) * stride];
            largest = std::max(largest, v);
            largestMagnitude = std::max(largestMagnitude, std::fabs(v));
            sum += v;
        }
        T result;
        pick<T>(vDSP_maxv, vDSP_maxvD)(first, stride, &result, n);
        EXPECT_EQ(result, largest) << "stride " << stride;
        pick<T>(vDSP_maxmgv, vDSP_maxmgvD)(first, stride, &result, n);
        EXPECT_EQ(result, largestMagnitude) << "stride " << stride;
        pick<T>(vDSP_sve, vDSP_sveD)(first, stride, &result, n);
        // The sum may be added in another order than the reference, so it gets a tolerance,
        // widened by 50 for the many additions: 1e-4 for float. The two maxima involve no rounding
        // and must match exactly.
        EXPECT_NEAR(result, sum, roundingTolerance<T> * 50) << "stride " << stride;
    }
}

TYPED_TEST(VectorRoutines, ReductionsOfNothingAndOfNaN)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // NaN stands first and last on purpose: a maximum seeded with the first element would stay
    // NaN, because comparisons with NaN are false.
    const std::vector<T> x{nan, -3, 2, nan};
    T result;
    // A count of zero must still write the result, namely the neutral value of the operation:
    // minus infinity for the maximum, 0 for the largest magnitude and the sum.
    pick<T>(vDSP_maxv, vDSP_maxvD)(x.data(), 1, &result, 0);
    EXPECT_EQ(result, -std::numeric_limits<T>::infinity());
    pick<T>(vDSP_maxmgv, vDSP_maxmgvD)(x.data(), 1, &result, 0);
    EXPECT_EQ(result, 0);
    pick<T>(vDSP_sve, vDSP_sveD)(x.data(), 1, &result, 0);
    EXPECT_EQ(result, 0);
    // NaN elements are passed over by the comparisons.
    pick<T>(vDSP_maxv, vDSP_maxvD)(x.data(), 1, &result, 4);
    EXPECT_EQ(result, 2);
    pick<T>(vDSP_maxmgv, vDSP_maxmgvD)(x.data(), 1, &result, 4);
    EXPECT_EQ(result, 3);
}

TYPED_TEST(VectorRoutines, ReverseInPlace)
{
    using T = TypeParam;
    // An odd count has a middle element that stays put, an even one has none, and the strided case
    // must leave the zeros between its elements where they are.
    std::vector<T> odd{1, 2, 3, 4, 5}, even{1, 2, 3, 4}, strided{1, 0, 2, 0, 3, 0, 4};
    pick<T>(vDSP_vrvrs, vDSP_vrvrsD)(odd.data(), 1, 5);
    pick<T>(vDSP_vrvrs, vDSP_vrvrsD)(even.data(), 1, 4);
    pick<T>(vDSP_vrvrs, vDSP_vrvrsD)(strided.data(), 2, 4);
    EXPECT_EQ(odd, (std::vector<T>{5, 4, 3, 2, 1}));
    EXPECT_EQ(even, (std::vector<T>{4, 3, 2, 1}));
    EXPECT_EQ(strided, (std::vector<T>{4, 0, 3, 0, 2, 0, 1}));
}

TYPED_TEST(VectorRoutines, IndexTruncatesThePositions)
{
    using T = TypeParam;
    const std::vector<T> table{10, 11, 12, 13}, positions{0, 3.99, 1.5, 0, 2.01, 0};
    std::vector<T> out(3, -1);
    // Stride 2 picks the positions 0, 1.5 and 2.01, which truncate to entries 0, 1 and 2. Reading
    // 3.99 by mistake would give 13, and rounding 1.5 to nearest would give 12.
    pick<T>(vDSP_vindex, vDSP_vindexD)(table.data(), positions.data(), 2, out.data(), 1, 3);
    EXPECT_EQ(out, (std::vector<T>{10, 11, 12}));
}

TYPED_TEST(VectorRoutines, LinearInterpolationBetweenTableEntries)
{
    using T = TypeParam;
    const std::vector<T> table{1, 3, -1, 5};
    const std::vector<T> positions{0, 0.25, 1.5, 2.75, 3, 2};
    std::vector<T> out(positions.size());
    pick<T>(vDSP_vlint, vDSP_vlintD)(table.data(), positions.data(), 1, out.data(), 1, positions.size(), 4);
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        const auto j = static_cast<std::size_t>(positions[i]);
        // Position 1.5 gives j = 1 and 3 + 0.5 * (-1 - 3) = 1. Position 3 has no right neighbour,
        // so the entry is used alone instead of reading table[4].
        const T expected = j + 1 < table.size()
                               ? table[j] + (positions[i] - static_cast<T>(j)) * (table[j + 1] - table[j])
                               : table[j];
        EXPECT_EQ(out[i], expected) << "position " << positions[i];
    }
    EXPECT_EQ(out[4], 5); // the last entry, with nothing read beyond it
}

TYPED_TEST(VectorRoutines, HannWindowIsPeriodic)
{
    using T = TypeParam;
    for (const vDSP_Length n : {1UL, 4UL, 7UL, 64UL})
    {
        std::vector<T> window(n);
        pick<T>(vDSP_hann_window, vDSP_hann_windowD)(window.data(), n, vDSP_HANN_DENORM);
        for (vDSP_Length i = 0; i < n; ++i)
        {
            // Dividing by n rather than n - 1 makes the window periodic: n = 4 gives 0, 0.5, 1,
            // 0.5, and the closing zero would be the first value of the next period.
            const long double s = std::sin(std::numbers::pi_v<long double> * i / n); // 0.5 (1 - cos 2x) = sin^2 x
            EXPECT_NEAR(window[i], s * s, roundingTolerance<T>) << "n = " << n << ", i = " << i;
        }
        EXPECT_EQ(window[0], 0);
    }
    std::vector<T> four(4);
    pick<T>(vDSP_hann_window, vDSP_hann_windowD)(four.data(), 4, vDSP_HANN_DENORM);
    EXPECT_EQ(four[2], 1); // the peak at n / 2, exactly
}

TEST(VectorRoutines, ThresholdToSignedConstant)
{
    // Covers equality with the threshold, which counts as reaching it and gives +c, and the float
    // just above it. NaN fails the comparison and so gives -c, like 0.5 and -3.
    const float x[] = {1, 0.5f, 2, -3, std::numeric_limits<float>::quiet_NaN(), 1.0000001f};
    const float t = 1, c = 2;
    float out[12];
    std::fill(std::begin(out), std::end(out), 9.0f);
    vDSP_vthrsc(x, 1, &t, &c, out, 2, 6);
    EXPECT_EQ(std::vector<float>(out, out + 12), (std::vector<float>{2, 9, -2, 9, 2, 9, -2, 9, -2, 9, 2, 9}));
    const float negative = -2;
    vDSP_vthrsc(x, 1, &t, &negative, out, 1, 2); // a negative constant swaps the results
    EXPECT_EQ(out[0], -2);
    EXPECT_EQ(out[1], 2);
}

TYPED_TEST(VectorRoutines, ConvolutionIsACorrelationWithTheFilterStride)
{
    using T = TypeParam;
    // Three outputs with three taps read 3 + 3 - 1 = 5 signal values, hence the two trailing
    // zeros. Output 0 is 1 * 1 + 2 * 10 + 3 * 100 = 321, and output 1 is 2 * 1 + 3 * 10 = 32.
    const std::vector<T> signal{1, 2, 3, 0, 0}, taps{1, 10, 100};
    std::vector<T> out(3);
    pick<T>(vDSP_conv, vDSP_convD)(signal.data(), 1, taps.data(), 1, out.data(), 1, 3, 3);
    EXPECT_EQ(out, (std::vector<T>{321, 32, 3}));
    // A filter stride of -1 from the last tap convolves: {1, 2, 3} * {1, 10, 100} is
    // {1, 12, 123, 230, 300}, and output j is its term j + 2.
    pick<T>(vDSP_conv, vDSP_convD)(signal.data(), 1, taps.data() + 2, -1, out.data(), 1, 3, 3);
    EXPECT_EQ(out, (std::vector<T>{123, 230, 300}));
}

TYPED_TEST(VectorRoutines, ConvolutionMatchesThePlainSumAtEveryStride)
{
    using T = TypeParam;
    struct Shape
    {
        vDSP_Length n, p;
        vDSP_Stride signalStride, filterStride, outStride;
    };
    // Long outputs cross the dense loop's blocks; short ones fill some registers and leave a rest
    // (a head of 256 taps over 16 and 37 outputs); strided ones take the plain loop.
    const Shape shapes[] = {{600, 37, 1, 1, 1},  {600, 37, 1, -1, 1}, {16, 256, 1, -1, 1},
                            {37, 256, 1, -1, 1}, {50, 9, 2, 3, 2},    {5, 0, 1, 1, 1}};
    for (const Shape& s : shapes)
    {
        // The highest signal index read is (n + p - 2) * signalStride, so this length covers every
        // shape.
        const std::vector<T> signal = this->randomValues((s.n + s.p) * s.signalStride, 11);
        // The maximum with 1 keeps the filter non-empty for the shape with p = 0, whose outputs
        // must all be written as 0.
        const std::vector<T> filter = this->randomValues(std::max<vDSP_Length>(s.p, 1) * std::abs(s.filterStride), 12);
        // With a negative filter stride, tap 0 is the highest element and the later ones lie below
        // it. Since p is unsigned, p - 1 would wrap for an empty filter, so the shape with p = 0
        // must keep a positive stride.
        const T* f = s.filterStride < 0 ? filter.data() + (s.p - 1) * -s.filterStride : filter.data();
        std::vector<T> out(s.n * s.outStride, -7);
        pick<T>(vDSP_conv, vDSP_convD)(signal.data(), s.signalStride, f, s.filterStride, out.data(), s.outStride, s.n,
                                       s.p);
        for (vDSP_Length i = 0; i < s.n; ++i)
        {
            // The comparison below is exact, so the routine has to accumulate each output from tap
            // 0 upwards like this loop, even when it handles several outputs together.
            T sum = 0;
            for (vDSP_Length k = 0; k < s.p; ++k)
                sum += signal[(i + k) * s.signalStride] * f[static_cast<vDSP_Stride>(k) * s.filterStride];
            EXPECT_EQ(out[i * s.outStride], sum) << "n " << s.n << ", p " << s.p << ", output " << i;
        }
    }
}

TYPED_TEST(VectorRoutines, BlasCopyWalksNegativeIncrementsFromTheFarEnd)
{
    using T = TypeParam;
    const auto copy = pick<T>(cblas_scopy, cblas_dcopy);
    const std::vector<T> x{1, 2, 3, 4, 5, 6};
    std::vector<T> y(6, 0);
    copy(3, x.data(), 2, y.data(), 1);
    EXPECT_EQ(y, (std::vector<T>{1, 3, 5, 0, 0, 0}));
    // With increment -2 the first element goes to y[(3 - 1) * 2] = y[4], then y[2] and y[0]. The
    // odd places keep what the previous copy left: 3, 0 and 0.
    copy(3, x.data(), 1, y.data(), -2);
    EXPECT_EQ(y, (std::vector<T>{3, 3, 2, 0, 1, 0}));
    // Zero and negative counts copy nothing, so y must still equal the previous result.
    copy(0, x.data(), 1, y.data(), 1);
    copy(-1, x.data(), 1, y.data(), 1);
    EXPECT_EQ(y, (std::vector<T>{3, 3, 2, 0, 1, 0}));
}

TYPED_TEST(VectorRoutines, ComplexPackingMovesPairsBetweenLayouts)
{
    using T = TypeParam;
    using Complex = std::conditional_t<std::is_same_v<T, float>, DSPComplex, DSPDoubleComplex>;
    using Split = std::conditional_t<std::is_same_v<T, float>, DSPSplitComplex, DSPDoubleSplitComplex>;
    // Interleaved input read at a stride of 4 values: every second pair.
    const std::vector<T> interleaved{1, -1, 9, 9, 2, -2, 9, 9, 3, -3};
    std::vector<T> re(5, 0), im(5, 0);
    Split z{re.data(), im.data()};
    // The interleaved stride counts scalars, the split stride counts elements of re and im. So 4
    // skips one pair at a time, while 2 leaves a zero between the outputs.
    pick<T>(vDSP_ctoz, vDSP_ctozD)(reinterpret_cast<const Complex*>(interleaved.data()), 4, &z, 2, 3);
    EXPECT_EQ(re, (std::vector<T>{1, 0, 2, 0, 3}));
    EXPECT_EQ(im, (std::vector<T>{-1, 0, -2, 0, -3}));

    std::vector<T> back(6, 0);
    // Reads the split arrays back at their stride of 2 and writes at an interleaved stride of 2
    // scalars, which packs the pairs without gaps.
    pick<T>(vDSP_ztoc, vDSP_ztocD)(&z, 2, reinterpret_cast<Complex*>(back.data()), 2, 3);
    EXPECT_EQ(back, (std::vector<T>{1, -1, 2, -2, 3, -3}));
}
} // namespace

}  // namespace vector_routines_test
