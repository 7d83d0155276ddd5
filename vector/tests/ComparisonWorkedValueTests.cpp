// Worked values of the maxima, bounds, thresholds, copied signs and the sign split, and of the
// integer parts and triangle waves, in every variant this processor runs: NaNs, equal pairs and
// signed zeros, the one rule each open case follows, and roundings that ignore the thread's
// rounding mode.
#include "vector/tests/KernelArrayHarness.h"
#include "vector/tests/WorkedValues.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace comparison_worked_value_tests {

namespace
{
using krn_test::expectEverywhere;
using krn_test::inf;
using krn_test::nan;
using krn_test::runnableKernels;
using krn_test::VariantKernels;

// Checks kernel results one element at a time: a case pairs an input with the exact output wanted,
// and a lambda binds the scalars or second operand that the kernel also takes. expectCases hands
// such rows to expectEverywhere; the sign split and the sign of a NaN call it directly, since they
// need a scratch array or a step after the kernel. The last test works differently: it runs whole
// arrays in every runnable variant, first in the thread's usual rounding mode and then under
// RoundingMode in three others, and compares the outputs with each other.
template <typename T>
class ComparisonWorkedValues : public ::testing::Test
{
};
TYPED_TEST_SUITE(ComparisonWorkedValues, krn_test::RealTypes);

template <typename T>
using Call = krn_test::ElementCall<T>;

// An operation of x alone (scalars bound in the call) with its input and expected output.
template <typename T>
struct Case
{
    Call<T> call;
    T x, expected;
};

// The rows come as a nested braced list, from which T cannot be deduced, so callers name it:
// expectCases<T>(...). The flushing flag applies to all rows of a call and is passed on unchanged.
template <typename T>
void expectCases(const char* what, const std::vector<Case<T>>& cases, bool flushing = false)
{
    for (const Case<T>& c : cases)
    {
        SCOPED_TRACE(what);
        expectEverywhere(c.call, c.x, c.expected, flushing);
    }
}

// A NaN with a payload, so that the bits of the very NaN are expected.
template <typename T>
T payloadNaN()
{
    return nan<T>(0x123);
}

// Sets the sign bit whatever v is, so a NaN keeps its payload and a value that is already negative
// stays as it is. It is no negation.
template <typename T>
T negative(T v)
{
    return std::copysign(v, T(-1));
}

// All vMax rows fit a > b ? a : b. The comparison is false for a NaN on either side, for equal
// values and for +0 against -0, so each of these yields b. Swapping the operands inside a kernel
// would keep ordinary maxima right and break these rows.
TYPED_TEST(ComparisonWorkedValues, MaximaTakeTheSecondOperandOnNaNAndOnEqualPairs)
{
    using T = TypeParam;
    // b is captured by value because the returned lambda outlives this call. The temporary vector
    // lives until the end of the full expression, so its data stays valid while the kernel runs.
    const auto max = [](T b) {
        return
            [b](const KRNSIMD& k, const T* a, T* out, unsigned n) { k.vMax(a, std::vector<T>(n, b).data(), out, n); };
    };
    const auto maxMag = [](T b) {
        return [b](const KRNSIMD& k, const T* a, T* out, unsigned n) {
            k.vMaxMag(a, std::vector<T>(n, b).data(), out, n);
        };
    };
    const T nanB = payloadNaN<T>();
    expectCases<T>("vMax", {
                               {max(nanB), 1, nanB},      // a NaN in b gives that NaN
                               {max(3), nan<T>(0x45), 3}, // a NaN in a gives b
                               {max(2), 2, 2},            //
                               {max(-T(0)), T(0), -T(0)}, // +0 against -0: the second
                               {max(T(0)), -T(0), T(0)},  //
                               {max(-1), -inf<T>(), -1},  //
                           });
    // The same choice made on magnitudes: |a| > |b| ? |a| : |b|. For a = -3 and b = 2 that is 3 >
    // 2, giving 3; for a = 1 and b = -4 it is 1 > 4, false, giving 4. The sign is cleared even
    // from a NaN, whose payload stays.
    expectCases<T>("vMaxMag", {
                                  {maxMag(2), -3, 3},                //
                                  {maxMag(-4), 1, 4},                // never a sign
                                  {maxMag(-2), -2, 2},               //
                                  {maxMag(-T(0)), -T(0), T(0)},      //
                                  {maxMag(-2), nan<T>(0x45), 2},     // a NaN in a gives |b|
                                  {maxMag(negative(nanB)), 1, nanB}, // a NaN in b, without its sign
                                  {maxMag(5), -inf<T>(), inf<T>()},  //
                              });
}

TYPED_TEST(ComparisonWorkedValues, ClipOfNaNsAndOfReversedBounds)
{
    using T = TypeParam;
    // The rows fit two steps in this order: m = x > lo ? x : lo, then m < hi ? m : hi. With bounds
    // 2 and 1 and x = 1.5, m is 2, and 2 < 1 is false, so hi = 1 comes out. A NaN x becomes lo in
    // the first step, and a NaN lo is replaced by hi in the second. Applying hi first would give 2
    // for the reversed bounds.
    const auto clip = [](T lo, T hi) {
        return [lo, hi](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vClip(x, lo, hi, out, n); };
    };
    const T nanT = std::numeric_limits<T>::quiet_NaN();
    expectCases<T>("vClip", {
                                {clip(-1, 1), payloadNaN<T>(), -1}, // a NaN element gives min(lo, hi)
                                {clip(-1, 1), -2, -1},
                                {clip(-1, 1), 2, 1},
                                {clip(-1, 1), T(0.5), T(0.5)},
                                {clip(2, 1), T(1.5), 1}, // lo > hi gives hi everywhere
                                {clip(2, 1), payloadNaN<T>(), 1},
                                {clip(T(0), 1), -T(0), T(0)},          // an element equal to lo gives lo
                                {clip(nan<T>(0x7), 1), T(0.5), 1},     // a NaN lo gives hi
                                {clip(-1, nan<T>(0x7)), T(0.5), nanT}, // a NaN hi gives NaN
                            });
}

TYPED_TEST(ComparisonWorkedValues, ThresholdsFollowOneRuleForEveryElementAndThreshold)
{
    using T = TypeParam;
    const auto threshold = [](T t) {
        return [t](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vThreshold(x, t, out, n); };
    };
    // The rows fit the choice |x| >= t ? |x| : t, whose result then takes the sign of x and loses
    // its own. With t = -0.5 a NaN x fails the comparison and picks t, so the outcome is 0.5 or
    // -0.5 by the sign bit of the NaN. A zero x has a sign too: t = 0.5 turns -0 into -0.5.
    const auto signedThreshold = [](T t) {
        return [t](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vSignedThreshold(x, t, out, n); };
    };
    // The -c has to come from flipping the sign bit: for c = 0 the row wants -0, while 0 - c would
    // give +0. A negative c is used as it stands, so c = -2 gives -2 at or above the threshold and
    // would give 2 below it.
    const auto signedConst = [](T t, T c) {
        return [t, c](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vThreshSignedConst(x, t, c, out, n); };
    };
    const T nanX = payloadNaN<T>(), nanT = std::numeric_limits<T>::quiet_NaN();
    // Here the choice is x >= t ? x : t, so a tie keeps the element, unlike vMax with t as its
    // second operand: -0 against a threshold of +0 stays -0, where vMax would give +0. A NaN
    // element fails the comparison and becomes t.
    expectCases<T>("vThreshold", {
                                     {threshold(T(0.5)), T(0.5), T(0.5)}, // equal: the element
                                     {threshold(T(0.5)), T(0.2), T(0.5)},
                                     {threshold(T(0)), -T(0), -T(0)},
                                     {threshold(T(0)), -3, T(0)},
                                     {threshold(T(0)), nanX, T(0)},
                                     {threshold(T(0)), 3, 3},
                                 });
    // The magnitude of max(|x|, t) with the sign of x, for every threshold.
    expectCases<T>("vSignedThreshold", {
                                           {signedThreshold(T(0.5)), T(0.2), T(0.5)},
                                           {signedThreshold(T(0.5)), T(-0.2), T(-0.5)},
                                           {signedThreshold(T(0.5)), T(0), T(0.5)},
                                           {signedThreshold(T(0.5)), -T(0), T(-0.5)},
                                           {signedThreshold(T(0.5)), T(-0.7), T(-0.7)},
                                           {signedThreshold(T(1)), nanX, 1},
                                           {signedThreshold(T(1)), negative(nanX), -1},
                                           {signedThreshold(T(0)), -T(0), -T(0)},
                                           {signedThreshold(T(-0.5)), T(0.2), T(0.2)}, // a negative t passes numbers
                                           {signedThreshold(T(-0.5)), -T(0), -T(0)},
                                           {signedThreshold(T(-0.5)), negative(nanX), T(-0.5)},
                                           {signedThreshold(T(-0.5)), nanX, T(0.5)},
                                           {signedThreshold(-T(0)), T(0), T(0)},
                                           {signedThreshold(nan<T>(0x9)), 2, nanT}, // a NaN t wins
                                       });
    // c where t <= x, else -c: an element equal to t gives c, a NaN element or t gives -c.
    expectCases<T>("vThreshSignedConst", {
                                             {signedConst(1, 2), 1, 2},
                                             {signedConst(1, 2), T(0.5), -2},
                                             {signedConst(1, 2), nanX, -2},
                                             {signedConst(1, 5), 2, 5},
                                             {signedConst(1, 5), -inf<T>(), -5},
                                             {signedConst(1, 5), inf<T>(), 5},
                                             {signedConst(1, T(0)), 0, -T(0)},
                                             {signedConst(1, -2), 2, -2},
                                             {signedConst(T(0), 1), -T(0), 1},
                                             {signedConst(nan<T>(0x9), 1), 3, -1},
                                         });
}

TYPED_TEST(ComparisonWorkedValues, CopySignTakesTheSignBitAlone)
{
    using T = TypeParam;
    const auto copySign = [](T b) {
        return [b](const KRNSIMD& k, const T* a, T* out, unsigned n) {
            k.vCopySign(a, std::vector<T>(n, b).data(), out, n);
        };
    };
    // The sign must be read from the bit and not from a comparison with zero: b = -0 and a
    // negative NaN both make the result negative, though neither is less than 0. The NaN in a
    // keeps its payload.
    expectCases<T>("vCopySign", {
                                    {copySign(-T(0)), 3, -3},
                                    {copySign(5), -T(0), T(0)},
                                    {copySign(T(0)), 2, 2},
                                    {copySign(-1), payloadNaN<T>(), negative(payloadNaN<T>())},
                                    {copySign(negative(payloadNaN<T>())), 2, -2},
                                });
}

TYPED_TEST(ComparisonWorkedValues, SignSplitLeavesPositiveZeroInTheOtherPart)
{
    using T = TypeParam;
    struct Split
    {
        // The expected outputs for x. pos holds for both settings of the magnitude flag; neg is
        // wanted when it is false, negMagnitude when it is true.
        T x, pos, neg, negMagnitude;
    };
    const T nanX = payloadNaN<T>();
    // The rows put x in pos where x >= 0, which holds for -0 as well, and otherwise in neg, so a
    // NaN lands in neg. The magnitude is a flip of the sign bit, not a clearing: the positive NaN
    // comes out negative. The flip must not reach elements that belong to pos, or their +0 in neg
    // would become -0.
    const Split splits[] = {
        {-2, 0, -2, 2},
        {3, 3, 0, 0},
        {-T(0), -T(0), 0, 0},
        {T(0), T(0), 0, 0},
        {inf<T>(), inf<T>(), 0, 0},
        {-inf<T>(), 0, -inf<T>(), inf<T>()},
        {nanX, 0, nanX, negative(nanX)},
    };
    for (const Split& s : splits)
        for (bool magnitude : {false, true})
        {
            // expectEverywhere checks one output array per call, so the two parts are checked in
            // separate runs, with the part not under test going to a scratch vector.
            SCOPED_TRACE(::testing::Message() << "magnitude " << magnitude);
            expectEverywhere(
                [magnitude](const KRNSIMD& k, const T* x, T* out, unsigned n) {
                    std::vector<T> neg(n);
                    k.vSignSplit(x, out, neg.data(), n, magnitude);
                },
                s.x, s.pos);
            expectEverywhere(
                [magnitude](const KRNSIMD& k, const T* x, T* out, unsigned n) {
                    std::vector<T> pos(n);
                    k.vSignSplit(x, pos.data(), out, n, magnitude);
                },
                s.x, magnitude ? s.negMagnitude : s.neg);
            // The negative part over the input itself.
            expectEverywhere(
                [magnitude](const KRNSIMD& k, const T* x, T* out, unsigned n) {
                    // x is const, so it is copied into out first; the kernel then reads and writes
                    // the same array.
                    std::copy(x, x + n, out);
                    std::vector<T> pos(n);
                    k.vSignSplit(out, pos.data(), out, n, magnitude);
                },
                s.x, magnitude ? s.negMagnitude : s.neg);
        }
    // Under denormals-are-zero a negative denormal compares as zero: it stays in pos, bit for bit.
    const T denormal = -std::numeric_limits<T>::denorm_min() * 3;
    // The final true turns flushing on. Without it -3 · denorm_min is less than zero and would go
    // to neg. With it the comparison sees zero, yet the stored value must keep its bits, so it has
    // to be moved by masking or blending; an addition would read the denormal as zero.
    expectEverywhere(
        [](const KRNSIMD& k, const T* x, T* out, unsigned n) {
            std::vector<T> neg(n);
            k.vSignSplit(x, out, neg.data(), n, false);
        },
        denormal, denormal, true);
    // The other half of the same split: neg must hold +0, so the denormal appears in exactly one
    // part.
    expectEverywhere(
        [](const KRNSIMD& k, const T* x, T* out, unsigned n) {
            std::vector<T> pos(n);
            k.vSignSplit(x, pos.data(), out, n, false);
        },
        denormal, T(0), true);
}

TYPED_TEST(ComparisonWorkedValues, FloorAndFractionOfNegatives)
{
    using T = TypeParam;
    const Call<T> floorOf = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vFloor(x, out, n); };
    const Call<T> fraction = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vFrac(x, out, n); };
    // From this value on neighbouring values of T lie at least 2 apart, so no fraction can exist
    // and the fractional part must be 0.
    const T allWhole = T(2) / std::numeric_limits<T>::epsilon(); // 2^24 or 2^53
    const T nanT = std::numeric_limits<T>::quiet_NaN();
    // -0.5 and -2.5 tell a floor from a truncation, which would give -0 and -2. 1e30 lies far
    // outside the 32-bit and 64-bit integer ranges, so a kernel that converts to an integer and
    // back fails on it. The sign of a zero input survives.
    expectCases<T>("vFloor", {
                                 {floorOf, T(-0.5), -1},
                                 {floorOf, T(-2.5), -3},
                                 {floorOf, -T(0), -T(0)},
                                 {floorOf, T(0.7), T(0)},
                                 {floorOf, 2, 2},
                                 {floorOf, T(1e30), T(1e30)},
                                 {floorOf, -inf<T>(), -inf<T>()},
                                 {floorOf, payloadNaN<T>(), nanT},
                             });
    // The rows fit x - trunc(x): -2.75 - (-2) = -0.75, where x - floor(x) would give 0.25. A whole
    // x leaves x - x, which is +0 in round-to-nearest even for -3 and -0. For an infinity the
    // subtraction is inf - inf, a NaN.
    expectCases<T>("vFrac", {
                                {fraction, T(-2.75), T(-0.75)}, // the sign of x
                                {fraction, T(-1.25), T(-0.25)},
                                {fraction, T(2.75), T(0.75)},
                                {fraction, -3, T(0)},
                                {fraction, -T(0), T(0)},
                                {fraction, -allWhole, T(0)},
                                {fraction, inf<T>(), nanT},
                            });
}

TYPED_TEST(ComparisonWorkedValues, TriangleWavesAtTheirEdges)
{
    using T = TypeParam;
    // The rows fit a times the unit wave at x · b. For a = 2, b = 0.5 and x = 1 the product is
    // 0.5, the unit wave there is 1 and the result is 2. Mixing up the two scalars would give 0
    // for that row.
    const auto tri = [](T a, T b) {
        return [a, b](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vTri(x, a, b, out, n); };
    };
    const Call<T> unit = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vTriNorm(x, out, n); };
    // The largest value below one half, 0.5 - 2^-25 for float. Adding 0.5 gives a tie between 1 -
    // 2^-24 and 1 that goes to the even 1, so floor(x + 0.5) picks 1 as the nearest integer and
    // the wave comes out as 1 instead of 1 - 2^-24.
    const T belowHalf = std::nextafter(T(0.5), T(0));
    // Half of this plus 1 is odd and sits where the spacing of T is 1. Adding 0.5 there is a tie
    // that goes up to the even neighbour, a whole unit away from x, though x is itself an integer.
    const T allWhole = T(2) / std::numeric_limits<T>::epsilon(); // 2^24 or 2^53
    const T nanT = std::numeric_limits<T>::quiet_NaN();
    expectCases<T>("vTri", {
                               {tri(1, 1), 0, 0},
                               {tri(1, 1), T(0.25), T(0.5)},
                               {tri(1, 1), T(0.5), 1},
                               {tri(1, 1), T(1.5), 1},
                               {tri(1, 1), T(2.5), 1},
                               {tri(1, 1), T(-0.25), T(0.5)},
                               {tri(1, 2), T(0.25), 1},
                               {tri(2, T(0.5)), 1, 2},
                               {tri(T(0.5), 1), T(0.25), T(0.25)},
                               {tri(-1, 1), T(0.5), -1},
                               {tri(-1, 0), 3, -T(0)}, // b = 0: zeros with the sign of a
                               {tri(1, 1), inf<T>(), nanT},
                               {tri(nan<T>(0x3), 1), T(0.25), nanT},
                           });
    // Twice the distance to the exactly nearest integer: never above 1.
    expectCases<T>("vTriNorm", {
                                   {unit, 0, 0},
                                   {unit, T(0.25), T(0.5)},
                                   {unit, T(0.5), 1},
                                   {unit, T(-0.5), 1},
                                   {unit, T(2.5), 1},
                                   {unit, T(-0.75), T(0.5)},
                                   {unit, 3, 0},
                                   {unit, belowHalf, 2 * belowHalf}, // x + 0.5 would round up to 1
                                   {unit, allWhole / 2 + 1, 0},      // 2^23 + 1: floor(x + 0.5) would give 2
                                   {unit, allWhole, 0},
                                   {unit, T(1e20), 0},
                                   {unit, -inf<T>(), nanT},
                               });
    // The NaN made from an infinity carries no sign.
    for (const Call<T>& wave : {Call<T>(unit), Call<T>(tri(1, 1))})
        expectEverywhere(
            [&wave](const KRNSIMD& k, const T* x, T* out, unsigned n) {
                // A NaN compares unequal to everything, so its sign is turned into a number: -1 if
                // the sign bit is set, else 1. On x86 inf - inf makes a NaN with the sign bit set,
                // so a kernel passes if it clears that bit after the subtraction.
                wave(k, x, out, n);
                for (unsigned int i = 0; i < n; ++i)
                    out[i] = std::signbit(out[i]) ? -1 : 1;
            },
            inf<T>(), T(1));
}

// Sets the calling thread's rounding mode (MXCSR bits 13-14) for the scope.
class RoundingMode
{
public:
    // The old mode bits are cleared before the new ones are set, since OR alone would merge two
    // modes. mode must be one of the _MM_ROUND_ constants: from 0x1F80, _MM_ROUND_UP (0x4000)
    // gives 0x5F80. The remaining bits, such as the exception masks, carry over.
    explicit RoundingMode(unsigned int mode) : mSaved(_mm_getcsr()) { _mm_setcsr((mSaved & ~0x6000u) | mode); }
    // Restores the whole register, so exception flags raised within the scope are dropped along
    // with the mode.
    ~RoundingMode() { _mm_setcsr(mSaved); }
    // A copy would write the saved value back a second time, at the end of its own lifetime.
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;

private:
    unsigned int mSaved;
};

// The integer roundings name their direction: under any rounding mode the integer parts and the
// waves at exact products are those of round-to-nearest.
TYPED_TEST(ComparisonWorkedValues, IntegerRoundingsIgnoreTheThreadsRoundingMode)
{
    using T = TypeParam;
    const T belowHalf = std::nextafter(T(0.5), T(0));
    // Halves and near-halves are where the modes part: 2.5 rounds to 2 in round-to-nearest but to
    // 3 upwards. The last value is 2^23 + 1 for float.
    std::vector<T> x = {T(-2.5),
                        T(-1.5),
                        T(-0.5),
                        T(-0.25),
                        -T(0),
                        T(0),
                        T(0.25),
                        T(0.5),
                        T(1.5),
                        T(2.5),
                        T(3.75),
                        belowHalf,
                        T(2) / std::numeric_limits<T>::epsilon() / 2 + 1};
    // The 13 is the length of the list above and must change with it; with a shorter list the
    // first index would lie past the end. The first value added is x[0] + 13 = 10.5. All inputs
    // are built before any mode is changed, so every run reads the same ones.
    while (x.size() < 67) // both parts of every variant
        x.push_back(x[x.size() % 13] + T(x.size()));
    const auto n = static_cast<unsigned int>(x.size());
    for (const VariantKernels& k : runnableKernels())
    {
        // The order of the outputs matters below: the first three are compared bit for bit, and
        // the fraction has to stay last because it is compared by value.
        const auto runAll = [&] {
            std::vector<std::vector<T>> out(4, std::vector<T>(n));
            k.kernels->vFloor(x.data(), out[0].data(), n);
            k.kernels->vTriNorm(x.data(), out[1].data(), n);
            // With a factor whose products are inexact, such as 0.3, the product itself would
            // follow the thread's mode and the waves could rightly differ.
            k.kernels->vTri(x.data(), T(1), T(2), out[2].data(), n); // x·2 is exact
            k.kernels->vFrac(x.data(), out[3].data(), n);
            return out;
        };
        // Taken before any RoundingMode exists, so it relies on the thread being in
        // round-to-nearest when the test starts.
        const auto nearest = runAll();
        for (unsigned int mode : {_MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO})
        {
            // Declared outside the inner block so that the results outlive the changed mode. The
            // block ends before the comparisons, so these and the next pass start from the
            // restored register.
            std::vector<std::vector<T>> other;
            {
                const RoundingMode scoped(mode);
                other = runAll();
            }
            // Bits are compared, not values, so that a zero of the wrong sign in a floor or a wave
            // counts as a difference; == would take +0 and -0 as equal.
            for (std::size_t op = 0; op < 3; ++op)
                EXPECT_EQ(krn_test::bitsOf(other[op]), krn_test::bitsOf(nearest[op]))
                    << k.variant.name << " operation " << op << ", mode " << mode;
            // The fraction subtracts an exact integer part; only x - x is -0 when rounding down.
            EXPECT_EQ(other[3], nearest[3]) << k.variant.name << ", mode " << mode;
        }
    }
}
} // namespace

}  // namespace comparison_worked_value_tests
