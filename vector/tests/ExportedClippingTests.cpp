// Edge values of the exported clipping, wrapping and threshold functions, and the wrap around
// a threshold that updates its input in place and only reads its scalars.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace exported_clipping_tests {

namespace
{
using namespace krn_export_test;

// Compares the exported clipping, wrapping and threshold functions with worked values for float
// and double. A table lists inputs and bit-exact outputs per function, and one test runs each case
// as it stands and then each value alone over a longer unaligned array. Subnormal floats and the
// in-place wrap, which has two results and takes its scalars by pointer, are tested separately.
template <typename T>
class ExportedClipping : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedClipping, RealTypes);

// Some expected values traced: the mirror folds 1.5 back to 2 - 1.5 = 0.5 and keeps the sign;
// vClipWrapI keeps the signed fraction, 1.25 to 0.25; vClipWrapII subtracts a multiple of 2, 5.5 -
// 6 = -0.5. NaN counts as below the threshold in the three threshold cases that include it.
// vSignedThreshold goes by the sign bit, so -0 gives -0.5, whereas vThreshSignedConst treats -0
// like 0.
template <typename T>
std::vector<ArrayCase<T>> edgeCases()
{
    constexpr T nan = std::numeric_limits<T>::quiet_NaN(), inf = std::numeric_limits<T>::infinity();
    // min() of a floating-point type is its smallest positive normal value, not its lowest value,
    // so the fractions of it used below are subnormal.
    constexpr T smallestNormal = std::numeric_limits<T>::min();
    // Expected bit for bit: signed zeros count.
    return {
        {"vClip to [-1, 1]",
         [](const T* x, T* out, unsigned n) { vKRN_vClip(x, out, n); },
         {1.5, -3, 0.25, 1, -1, inf, -inf},
         {1, -1, 0.25, 1, -1, 1, -1}},
        {"vClip to [-0.5, 2]",
         [](const T* x, T* out, unsigned n) { vKRN_vClip(x, T(-0.5), T(2), out, n); },
         {3, -1, 0.5, -0.5},
         {2, -0.5, 0.5, -0.5}},
        {"vClipMirror",
         [](const T* x, T* out, unsigned n) { vKRN_vClipMirror(x, out, n); },
         {1.5, -1.5, 2.5, 0.25, 1, -1, 3, 4, -T(0)},
         {0.5, -0.5, 0.5, 0.25, 1, -1, 1, 0, -T(0)}},
        {"vClipWrapI",
         [](const T* x, T* out, unsigned n) { vKRN_vClipWrapI(x, out, n); },
         {1.25, -1.25, 0.5, 2, -2},
         {0.25, -0.25, 0.5, 0, 0}},
        {"vClipWrapII",
         [](const T* x, T* out, unsigned n) { vKRN_vClipWrapII(x, out, n); },
         {1.25, 3, -3, 0.5, 1, -1.25, 5.5},
         {-0.75, -1, 1, 0.5, 1, 0.75, -0.5}},
        {"vPhaseWrap by 2",
         [](const T* x, T* out, unsigned n) { vKRN_vPhaseWrap(x, T(2), out, n); },
         {5, -5, 1.5, 4, -0.5},
         {1, -1, 1.5, 0, -0.5}},
        {"vConstantMod by 0.5",
         [](const T* x, T* out, unsigned n) { vKRN_vConstantMod(x, T(0.5), out, n); },
         {1.75, -1.75, 0.25},
         {0.25, -0.25, 0.25}},
        {"vThreshold zero fill",
         [](const T* x, T* out, unsigned n) { vKRN_vThreshold(x, T(0.5), out, n, true); },
         {0.2, 0.7, 0.5, -1, nan},
         {0, 0.7, 0.5, 0, 0}},
        {"vThreshold to t",
         [](const T* x, T* out, unsigned n) { vKRN_vThreshold(x, T(0.5), out, n, false); },
         {0.2, 0.7, 0.5, -1, nan},
         {0.5, 0.7, 0.5, 0.5, 0.5}},
        {"vThreshSignedConst",
         [](const T* x, T* out, unsigned n) { vKRN_vThreshSignedConst(x, T(0), T(2), out, n); },
         {0, -0.1, 5, -T(0), nan},
         {2, -2, 2, 2, -2}},
        {"vSignedThreshold",
         [](const T* x, T* out, unsigned n) { vKRN_vSignedThreshold(x, T(0.5), out, n); },
         {0.7, -0.7, 0.2, -0.2, 0, -T(0)},
         {0.7, -0.7, 0.5, -0.5, 0.5, -0.5}},
        {"vUndenormalize",
         [](const T* x, T* out, unsigned n) { vKRN_vUndenormalize(x, out, n); },
         {-T(0), smallestNormal / 4, -smallestNormal / 2, smallestNormal, -smallestNormal, nan, inf, -inf, 0.1},
         {0, 0, 0, smallestNormal, -smallestNormal, nan, inf, -inf, 0.1}},
    };
}

// Each case alone, and each value repeated over a longer array at an unaligned start (the
// kernels' vector part and tail).
TYPED_TEST(ExportedClipping, EdgeValues)
{
    using T = TypeParam;
    for (const ArrayCase<T>& c : edgeCases<T>())
    {
        expectCase(c);
        // A repeated value must give the same result in every lane. 35 is a multiple of neither 4
        // nor 2, so whole registers of either type leave a tail.
        for (std::size_t i = 0; i < c.x.size(); ++i)
            expectCase(ArrayCase<T>{c.name, c.call, std::vector<T>(35, c.x[i]), std::vector<T>(35, c.expected[i])}, 1);
    }
}

TEST(ExportedClipping, UndenormalizeFloatBelowTheSmallestNormal)
{
    // The first two values are subnormal only as floats, hence the fixed type; 2^-126 is the
    // smallest normal float and must survive.
    const float x[] = {1e-40f, -1e-40f, std::ldexp(1.0f, -126)};
    float out[3];
    vKRN_vUndenormalize(x, out, 3);
    EXPECT_TRUE(sameValues(std::vector<float>(out, out + 3), {0, 0, std::ldexp(1.0f, -126)}));
}

TYPED_TEST(ExportedClipping, WrapGreaterThanKeepsTheCallersScalars)
{
    using T = TypeParam;
    std::vector<T> x{1, 5, 2, -3, 12};
    const std::vector<T> entry = x;
    std::vector<T> out(5);
    T threshold = 2, width = 10;
    vKRN_vWrapGreaterThan(x.data(), &threshold, &width, out.data(), 5);
    for (std::size_t i = 0; i < entry.size(); ++i)
    {
        // For x = 1 the larger value is the threshold 2, so x becomes 1 - 2 = -1 and out is 1 + 10
        // - 4 = 7. For x = 5 it is x itself, so x becomes 0 and out is 5 + 10 - 10 = 5. The copy
        // in entry is needed because the call overwrites x.
        const T larger = std::max(entry[i], threshold);
        EXPECT_EQ(x[i], entry[i] - larger) << i;
        EXPECT_EQ(out[i], entry[i] + width - 2 * larger) << i;
    }
    EXPECT_EQ(x[0], -1);
    EXPECT_EQ(x[1], 0);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 5);
    // The scalars are passed by address, so the function could change them; a changed value would
    // also spoil the second call.
    EXPECT_EQ(threshold, 2);
    EXPECT_EQ(width, 10);

    // A second call with the same scalars gives the same result.
    std::vector<T> again = entry, out2(5);
    vKRN_vWrapGreaterThan(again.data(), &threshold, &width, out2.data(), 5);
    EXPECT_EQ(again, x);
    EXPECT_EQ(out2, out);
}
} // namespace

}  // namespace exported_clipping_tests
