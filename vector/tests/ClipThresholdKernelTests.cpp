// Edge values of the bounding and threshold kernels and of the sign split: equality, signed
// zeros and NaN follow the SSE comparison rules, identically in the vector part and the tail.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <limits>
#include <vector>

namespace clip_threshold_kernel_tests {

namespace
{
using namespace krn_tables_test;

// The base class depends on T, so the tests have to reach its kernels and special values through
// this->; unqualified names would not be looked up there.
template <typename T>
class ClipThresholdKernels : public KernelTest<T>
{
};
TYPED_TEST_SUITE(ClipThresholdKernels, ElementTypes);

template <typename T>
struct BoundCase
{
    T lo, hi, x, expected;
};

// The expected values follow from max(x, lo) and then min(of that, hi), each returning its second
// operand on NaN or equality. A NaN element thus becomes lo, while a NaN upper bound reaches the
// output. With crossed bounds hi wins: 0.5 in [1, -1] rises to 1 and then drops to -1.
TYPED_TEST(ClipThresholdKernels, ClipTakesTheSecondOperandOnNaNAndEquality)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    const std::vector<BoundCase<T>> cases = {
        {-1, 1, 2, 1},        {-1, 1, -3, -1},     {-1, 1, T(0.5), T(0.5)}, {-1, 1, nan, -1},  {-1, 1, inf, 1},
        {-1, 1, -inf, -1},    {1, -1, T(0.5), -1}, {1, -1, nan, -1},        {1, -1, 5, -1},    {0, 1, -T(0), 0},
        {-T(0), 1, 0, -T(0)}, {-1, 0, -T(0), 0},   {nan, 1, T(0.5), 1},     {-1, nan, 0, nan}, {2, 2, 1, 2},
    };
    for (const auto& c : cases)
        expectAtEveryPosition<T>(
            [&](const T* x, T* out, unsigned int n) { this->kernels.vClip(x, c.lo, c.hi, out, n); }, c.x, c.expected,
            4 * this->one);
}

template <typename T>
struct ThresholdCase
{
    T t, x, expected;
};

// The rule is x >= t ? x : t, which a single SSE max cannot give. With x as the second operand a
// NaN element would survive, and with t second, -0 against a threshold of 0 would turn into +0.
TYPED_TEST(ClipThresholdKernels, ThresholdKeepsAnElementEqualToTheThresholdAndMapsNaNToIt)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    const std::vector<ThresholdCase<T>> cases = {
        {T(0.5), T(0.5), T(0.5)},
        {T(0.5), T(0.2), T(0.5)},
        {T(0.5), nan, T(0.5)},
        {T(0.5), T(0.7), T(0.7)},
        {0, -T(0), -T(0)},
        {-T(0), 0, 0},
        {0, -1, 0},
        {0, nan, 0},
        {0, 3, 3},
        {0, -inf, 0},
        {nan, 3, nan},
    };
    for (const auto& c : cases)
        expectAtEveryPosition<T>([&](const T* x, T* out, unsigned int n) { this->kernels.vThreshold(x, c.t, out, n); },
                                 c.x, c.expected, this->one);
}

// The table matches |x| >= t ? x : |t| with the sign of x. For t = 0.5, -0.2 fails the comparison
// and becomes -0.5. NaN fails it too, so even a NaN element has a sign bit that decides the
// result.
TYPED_TEST(ClipThresholdKernels, SignedThresholdRaisesMagnitudesAndKeepsTheSign)
{
    using T = TypeParam;
    const T nan = this->nan();
    const std::vector<ThresholdCase<T>> cases = {
        // A threshold of +0 or more.
        {T(0.5), T(0.7), T(0.7)},
        {T(0.5), T(-0.7), T(-0.7)},
        {T(0.5), T(0.2), T(0.5)},
        {T(0.5), T(-0.2), T(-0.5)},
        {T(0.5), 0, T(0.5)},
        {T(0.5), -T(0), T(-0.5)},
        {T(0.5), T(0.5), T(0.5)},
        {T(0.5), nan, T(0.5)},
        {T(0.5), -nan, T(-0.5)},
        {1, -nan, -1},
        {0, -T(0), -T(0)},
        {0, nan, 0},
        {0, -nan, -T(0)},
        // A threshold with its sign bit set passes every number unchanged; a NaN element gets
        // the threshold's magnitude with its own sign.
        {T(-0.5), T(0.2), T(0.2)},
        {T(-0.5), T(-0.2), T(-0.2)},
        {T(-0.5), 0, 0},
        {T(-0.5), -T(0), -T(0)},
        {T(-0.5), nan, T(0.5)},
        {T(-0.5), -nan, T(-0.5)},
        {-T(0), 0, 0},
        {-T(0), -T(0), -T(0)},
        // A NaN threshold wins everywhere, carrying the sign of the element.
        {nan, 2, nan},
    };
    for (const auto& c : cases)
        expectAtEveryPosition<T>(
            [&](const T* x, T* out, unsigned int n) { this->kernels.vSignedThreshold(x, c.t, out, n); }, c.x,
            c.expected, this->one);
}

template <typename T>
struct ConstCase
{
    T t, c, x, expected;
};

// Here x >= t selects c and everything else, NaN included, gets c with its sign flipped. Flipping
// also applies to zeros: with c = 0 an element below the threshold gives -0, and with c = -0 it
// gives +0.
TYPED_TEST(ClipThresholdKernels, ThreshSignedConstGivesTheConstantFromTheThresholdUp)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    const std::vector<ConstCase<T>> cases = {
        {1, 2, 1, 2},     {1, 2, T(0.5), -2}, {1, 2, nan, -2},  {1, 2, 2, 2},     {1, 5, -inf, -5},
        {1, 5, inf, 5},   {1, 0, 0, -T(0)},   {1, 0, 3, 0},     {1, -2, 2, -2},   {1, -2, 0, 2},
        {0, 1, -T(0), 1}, {nan, 1, 3, -1},    {1, nan, 3, nan}, {1, -T(0), 0, 0},
    };
    for (const auto& c : cases)
        expectAtEveryPosition<T>(
            [&](const T* x, T* out, unsigned int n) { this->kernels.vThreshSignedConst(x, c.t, c.c, out, n); }, c.x,
            c.expected, 4 * this->one);
}

// Expected outputs for one element: the positive part, then the negative part with its sign kept
// and with its sign removed.
template <typename T>
struct SplitCase
{
    T x, pos, neg, negMagnitude;
};

// Elements with x >= 0 go to the positive part unchanged, so -0 lands there with its sign. The
// rest, NaN included, go to the negative part. Magnitudes come from clearing the sign bit:
// negating would turn the +0 left by a positive element into -0.
TYPED_TEST(ClipThresholdKernels, SignSplitLeavesPositiveZeroInTheOtherPart)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    const std::vector<SplitCase<T>> cases = {
        {-3, 0, -3, 3},
        {2, 2, 0, 0},
        {-T(0), -T(0), 0, 0},
        {0, 0, 0, 0},
        {inf, inf, 0, 0},
        {-inf, 0, -inf, inf},
        {nan, 0, nan, nan},
        {T(-0.25), 0, T(-0.25), T(0.25)},
        {std::numeric_limits<T>::min(), std::numeric_limits<T>::min(), 0, 0},
    };
    for (const auto& c : cases)
        for (bool magnitude : {false, true})
        {
            const T expectedNeg = magnitude ? c.negMagnitude : c.neg;
            // The helper checks one output array per call, so the kernel runs twice, each time
            // with the other half going to a scratch vector of the same length.
            expectAtEveryPosition<T>(
                [&](const T* x, T* out, unsigned int n) {
                    std::vector<T> neg(n);
                    this->kernels.vSignSplit(x, out, neg.data(), n, magnitude);
                },
                c.x, c.pos, 4 * this->one);
            expectAtEveryPosition<T>(
                [&](const T* x, T* out, unsigned int n) {
                    std::vector<T> pos(n);
                    this->kernels.vSignSplit(x, pos.data(), out, n, magnitude);
                },
                c.x, expectedNeg, 4 * this->one);
        }
}

// Sets the calling thread's denormals-are-zero mode for the scope.
class DenormalsAreZero
{
public:
    // Changes only the one mode bit and keeps the other control bits. The destructor writes the
    // whole saved word back, which also drops exception flags raised inside the scope.
    DenormalsAreZero() : mSaved(_mm_getcsr()) { _mm_setcsr(mSaved | 0x40); }
    ~DenormalsAreZero() { _mm_setcsr(mSaved); }

private:
    unsigned int mSaved;
};

// In this mode the comparison reads the element as zero, so x >= 0 holds although its sign bit is
// set. The split must then copy its bits to the positive part and leave 0 in the negative one.
TYPED_TEST(ClipThresholdKernels, UnderDenormalsAreZeroANegativeDenormalCountsAsZeroEverywhere)
{
    using T = TypeParam;
    const T negativeDenormal = -std::numeric_limits<T>::denorm_min();
    // Stays in force to the end of the test, covering all three checks below.
    const DenormalsAreZero daz;
    expectAtEveryPosition<T>(
        [&](const T* x, T* out, unsigned int n) {
            std::vector<T> neg(n);
            this->kernels.vSignSplit(x, out, neg.data(), n, false);
        },
        negativeDenormal, negativeDenormal, 4 * this->one);
    expectAtEveryPosition<T>(
        [&](const T* x, T* out, unsigned int n) {
            std::vector<T> pos(n);
            this->kernels.vSignSplit(x, pos.data(), out, n, false);
        },
        negativeDenormal, T(0), 4 * this->one);
    // The element counts as equal to the threshold 0 and gets +1; without the mode it would lie
    // below and get -1.
    expectAtEveryPosition<T>(
        [&](const T* x, T* out, unsigned int n) { this->kernels.vThreshSignedConst(x, T(0), T(1), out, n); },
        negativeDenormal, T(1), 4 * this->one);
}
} // namespace

}  // namespace clip_threshold_kernel_tests
