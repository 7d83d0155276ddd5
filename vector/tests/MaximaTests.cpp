// Element-wise maxima of the reference kernels: the SSE rule for NaNs and equal pairs (the
// second operand wins) and magnitudes without a sign, in the vector part and the tail alike.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelArrayHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace maxima_tests {

namespace
{
using krn_test::bitsOf;
using krn_test::uniformValues;

template <typename T>
using MaximumKernels = krn_tables_test::KernelTest<T>;
TYPED_TEST_SUITE(MaximumKernels, krn_tables_test::ElementTypes);

template <typename T>
T nanWithPayload(krn_test::BitsOf<T> payload)
{
    const krn_test::BitsOf<T> quiet = sizeof(T) == 4 ? 0x7FC00000u : 0x7FF8000000000000ull;
    return std::bit_cast<T>(static_cast<krn_test::BitsOf<T>>(quiet | payload));
}

TYPED_TEST(MaximumKernels, NaNsAndEqualPairsGiveTheSecondOperandAtEveryPosition)
{
    using T = TypeParam;
    const T nanA = nanWithPayload<T>(0x11), nanB = nanWithPayload<T>(0x22);
    const T inf = std::numeric_limits<T>::infinity();
    enum Op
    {
        max,
        maxMag
    };
    struct Case
    {
        Op op;
        T a, b, expected;
    };
    const Case cases[] = {
        {max, nanA, 1, 1},         // a NaN in a gives b
        {max, 1, nanB, nanB},      // a NaN in b gives that NaN
        {max, nanA, nanB, nanB},   //
        {max, 0.0, -0.0, -0.0},    // equal pair: the second operand
        {max, -0.0, 0.0, 0.0},     //
        {max, 2, 1, 2},            //
        {max, -inf, -1, -1},       //
        {maxMag, -3, 2, 3},        //
        {maxMag, -0.0, -0.0, 0.0}, // never a sign
        {maxMag, nanA, -2, 2},     // a NaN in a gives |b|
        {maxMag, 1, -nanB, nanB},  // a NaN in b gives it without its sign
        {maxMag, -2, 2, 2},        //
        {maxMag, -inf, 5, inf},    //
    };

    // Every position of a two-block array (vector part) and of the tail after it.
    const unsigned lanes = 16 / sizeof(T);
    const unsigned n = 2 * lanes + 3;
    for (const Case& c : cases)
        for (unsigned at = 0; at < n; ++at)
        {
            std::vector<T> a(n, T(0.5)), b(n, T(0.25)), out(n);
            a[at] = c.a;
            b[at] = c.b;
            (c.op == max ? this->kernels.vMax(a.data(), b.data(), out.data(), n)
                         : this->kernels.vMaxMag(a.data(), b.data(), out.data(), n));
            EXPECT_EQ(bitsOf(std::vector{out[at]}), bitsOf(std::vector{c.expected}))
                << (c.op == max ? "vMax(" : "vMaxMag(") << c.a << ", " << c.b << ") at " << at;
        }
}
} // namespace

}  // namespace maxima_tests
