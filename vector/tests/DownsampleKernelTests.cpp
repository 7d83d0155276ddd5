// Decimating filters: the defining sum, the fixed summation order, the two-input form and
// counts that write nothing.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelArrayHarness.h"
#include "testing/SumOrderModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace downsample_kernel_tests {

namespace
{
using namespace krn_tables_test;

template <typename T>
class DownsampleKernels : public KernelTest<T>
{
};
TYPED_TEST_SUITE(DownsampleKernels, ElementTypes);

TYPED_TEST(DownsampleKernels, ThreeTapsWithStepTwoGiveTheDefiningSum)
{
    using T = TypeParam;
    // Small integers keep every product and sum exact, whatever the order.
    const std::vector<T> in = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<T> f = {2, -1, 3};
    const unsigned int n = 7;
    std::vector<T> out(n);
    this->kernels.vDownsample(in.data(), 2, f.data(), 3, out.data(), n);
    for (unsigned int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], in[2 * i] * f[0] + in[2 * i + 1] * f[1] + in[2 * i + 2] * f[2]) << i;
}

TYPED_TEST(DownsampleKernels, NoTapsWriteZerosAndNoOutputsWriteNothing)
{
    using T = TypeParam;
    const std::vector<T> in(64, T(5));
    const T f = 1;
    krn_test::GuardedArray<T> out(9, 1);
    for (unsigned int i = 0; i < 9; ++i)
        out[i] = T(-1);
    this->kernels.vDownsample(in.data(), 3, &f, 0, out.data(), 9);
    EXPECT_TRUE(sameValues(valuesOf(out), std::vector<T>(9, T(0))));
    EXPECT_TRUE(out.guardsIntact());

    krn_test::GuardedArray<T> none(0, 0);
    krn_test::GuardedArray<T> none2(0, 1);
    this->kernels.vDownsample(in.data(), 3, &f, 1, none.data(), 0);
    this->kernels.vDownsample2(in.data(), in.data(), 3, &f, 1, none.data(), none2.data(), 0);
    EXPECT_TRUE(none.guardsIntact());
    EXPECT_TRUE(none2.guardsIntact());
}

// With step 0 every output reads the same inputs, so the values show the two summation
// orders side by side: outputs in whole groups of one register's lanes add interleaved partial
// sums pairwise, then the remaining taps; the last output is a running sum. With all taps 1
// and big + 1 rounding back to big, the grouped order gives 2 and the running sum 1.
TYPED_TEST(DownsampleKernels, GroupedOutputsAndTheRestSumInTheirOwnOrders)
{
    using T = TypeParam;
    const T big = T(2) / std::numeric_limits<T>::epsilon();
    // float lanes: (big + 1) + (1 + -big), then + 1; double lanes: (big + -big) + (1 + 1).
    const std::vector<T> in = this->one == 4 ? std::vector<T>{big, 1, 1, -big, 1} : std::vector<T>{big, 1, -big, 1};
    const std::vector<T> f(in.size(), T(1));
    const unsigned int n = this->one + 1;
    std::vector<T> out(n);
    this->kernels.vDownsample(in.data(), 0, f.data(), static_cast<unsigned int>(f.size()), out.data(), n);
    for (unsigned int i = 0; i < this->one; ++i)
        EXPECT_EQ(out[i], T(2)) << i;
    EXPECT_EQ(out[n - 1], T(1));
}

TYPED_TEST(DownsampleKernels, TwoInputsGiveWhatEachInputGivesAlone)
{
    using T = TypeParam;
    for (int step : {1, 2, 5, -1})
        for (unsigned int taps : {0u, 1u, 3u, 4u, 5u, 8u, 13u})
            for (unsigned int n : {1u, 3u, 4u, 7u, 16u})
            {
                const std::size_t span = n * static_cast<std::size_t>(std::abs(step)) + taps;
                const auto a = krn_test::uniformValues<T>(span, 1 + taps);
                const auto b = krn_test::uniformValues<T>(span, 2 + taps);
                const auto f = krn_test::uniformValues<T>(taps, 3 + taps);
                // A negative step walks down from the end of the arrays.
                const std::ptrdiff_t start = step < 0 ? static_cast<std::ptrdiff_t>(span - taps) : 0;
                std::vector<T> one1(n), one2(n), two1(n), two2(n);
                this->kernels.vDownsample(a.data() + start, step, f.data(), taps, one1.data(), n);
                this->kernels.vDownsample(b.data() + start, step, f.data(), taps, one2.data(), n);
                this->kernels.vDownsample2(a.data() + start, b.data() + start, step, f.data(), taps, two1.data(),
                                           two2.data(), n);
                EXPECT_TRUE(sameValues(two1, one1)) << "step " << step << ", taps " << taps << ", n " << n;
                EXPECT_TRUE(sameValues(two2, one2)) << "step " << step << ", taps " << taps << ", n " << n;
            }
}

// Every count around the group size, several steps (negative included) and tap counts around
// the group size, outputs on and off the grid: each output equals the model of the fixed
// summation order bit for bit and nothing outside the outputs is written.
TYPED_TEST(DownsampleKernels, EveryOutputFollowsTheFixedSummationOrder)
{
    using T = TypeParam;
    const unsigned int b = this->one;
    for (bool twoInputs : {false, true})
        for (int step : {1, 2, 3, -2})
            for (unsigned int taps : {0u, 1u, b - 1, b, b + 1, 2 * b + 1, 7u})
                for (unsigned int n : {0u, 1u, b - 1, b, b + 1, 2 * b + 3})
                    for (unsigned int offset : {0u, 1u})
                    {
                        const std::size_t span = n * static_cast<std::size_t>(std::abs(step)) + taps;
                        const std::vector<T> in[2] = {krn_test::uniformValues<T>(span, n + taps),
                                                      krn_test::uniformValues<T>(span, n + 99)};
                        const auto f = krn_test::uniformValues<T>(taps, taps + 5);
                        // A negative step walks down from the end of the arrays.
                        const std::ptrdiff_t start = step < 0 ? static_cast<std::ptrdiff_t>(span - taps) : 0;
                        krn_test::GuardedArray<T> out1(n, offset), out2(n, 1 - offset);
                        if (twoInputs)
                            this->kernels.vDownsample2(in[0].data() + start, in[1].data() + start, step, f.data(), taps,
                                                       out1.data(), out2.data(), n);
                        else
                            this->kernels.vDownsample(in[0].data() + start, step, f.data(), taps, out1.data(), n);
                        const auto model = [&](const std::vector<T>& input) {
                            return krn_test::firModel(krn_test::referenceShape<T>(krn_test::Summed::downsample), input,
                                                      start, step, f, n);
                        };
                        const std::string where = "step " + std::to_string(step) + ", taps " + std::to_string(taps) +
                                                  ", n " + std::to_string(n);
                        EXPECT_TRUE(sameValues(valuesOf(out1), model(in[0]))) << where;
                        EXPECT_TRUE(out1.guardsIntact()) << where;
                        if (twoInputs)
                        {
                            EXPECT_TRUE(sameValues(valuesOf(out2), model(in[1]))) << where;
                            EXPECT_TRUE(out2.guardsIntact()) << where;
                        }
                    }
}

// Against the direct sum in long double, within the bound of any summation order:
// m·eps·sum |terms| (with room for the products' own rounding).
TYPED_TEST(DownsampleKernels, LongFiltersStayWithinTheSummationBound)
{
    using T = TypeParam;
    for (unsigned int taps : {31u, 64u, 129u})
    {
        const int step = 3;
        const unsigned int n = 37;
        const auto in = krn_test::uniformValues<T>(n * step + taps, taps);
        const auto f = krn_test::uniformValues<T>(taps, taps + 1);
        std::vector<T> out(n);
        this->kernels.vDownsample(in.data(), step, f.data(), taps, out.data(), n);
        for (unsigned int i = 0; i < n; ++i)
        {
            long double exact = 0;
            long double magnitude = 0;
            for (unsigned int j = 0; j < taps; ++j)
            {
                const long double term = static_cast<long double>(in[i * step + j]) * f[j];
                exact += term;
                magnitude += std::fabs(term);
            }
            EXPECT_NEAR(static_cast<long double>(out[i]), exact,
                        (taps + 1) * std::numeric_limits<T>::epsilon() * magnitude)
                << "taps " << taps << ", output " << i;
        }
    }
}
} // namespace

}  // namespace downsample_kernel_tests
