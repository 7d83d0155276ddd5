// Table lookups: edge values at and beyond both ends, the last entry never read past, and the
// interpolations against long-double references.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace table_kernel_tests {

namespace
{
using namespace krn_tables_test;

// Most tests share one table of five entries, so the last index is 4 and the last interval starts
// at 3. Its values are exact in float and double, so the long-double references start from the
// same numbers as the kernels.
template <typename T>
class TableKernels : public KernelTest<T>
{
protected:
    // A call with n = block fills the vector part exactly, and n = 1 reaches only the tail. Tests
    // that loop over these two counts therefore compare both paths with one expected value.
    static constexpr unsigned int block = 64 / sizeof(T); // four registers
    const std::vector<T> t = {T(1.5), T(-2), T(4), T(0.25), T(3)};
    unsigned int m() const { return static_cast<unsigned int>(t.size()); }
};
TYPED_TEST_SUITE(TableKernels, ElementTypes);

// Within a few units in the last place of the largest value involved.
template <typename T>
void expectNear(T actual, long double expected, long double scale)
{
    // With scale 4 the float tolerance is about 3.8e-6. A NaN result fails as well, because its
    // difference from any number is not within the tolerance.
    EXPECT_NEAR(static_cast<long double>(actual), expected, 8 * scale * std::numeric_limits<T>::epsilon());
}

TYPED_TEST(TableKernels, TabiHoldsIndicesToTheTableEnds)
{
    using T = TypeParam;
    const auto& t = this->t;
    // The scale is 1 and the offset 0 in this test, so x is the table index itself. Everything
    // below 0, -infinity included, gives t[0], and everything above 4 gives t[4].
    const std::vector<ValueCase<T>> cases = {
        {-3, t[0]}, {-T(0), t[0]}, {0, t[0]},           {2, t[2]},
        {4, t[4]},  {100, t[4]},   {this->inf(), t[4]}, {-this->inf(), t[0]},
    };
    for (const auto& c : cases)
        expectAtEveryPosition<T>(
            [&](const T* x, T* out, unsigned int n) { this->kernels.vTabi(x, 1, 0, t.data(), this->m(), out, n); }, c.x,
            c.expected, this->block);
}

TYPED_TEST(TableKernels, TabiInterpolatesBetweenNeighbours)
{
    using T = TypeParam;
    const auto& t = this->t;
    // x·2 - 1: 1.75 gives index 2.5, 1.625 gives 2.25, 0.5 gives 0.
    for (const auto& [x, expected] : std::vector<std::pair<T, long double>>{
             {T(1.75), (t[2] + t[3]) / 2.0L}, {T(1.625), 0.75L * t[2] + 0.25L * t[3]}, {T(0.5), t[0]}})
        for (unsigned int n : {1u, this->block})
        {
            const std::vector<T> in(n, x);
            std::vector<T> out(n);
            // Scale 2 and offset -1 turn x into the index before the lookup: x = 1.75 gives 2.5,
            // halfway between 4 and 0.25, hence 2.125; x = 1.625 gives 2.25, hence 3.0625.
            this->kernels.vTabi(in.data(), 2, -1, t.data(), this->m(), out.data(), n);
            for (T v : out)
                expectNear(v, expected, 4);
        }
}

TYPED_TEST(TableKernels, TabiOfOneEntryGivesThatEntryForEveryIndex)
{
    using T = TypeParam;
    // With m = 1 there is no second neighbour, and both ends of the table are the same entry. A
    // NaN index therefore has only one possible answer here, unlike in a longer table.
    const T only = T(-7.5);
    for (T x : {T(-1), T(0), T(0.5), T(3), this->nan(), this->inf()})
        expectAtEveryPosition<T>(
            [&](const T* in, T* out, unsigned int n) { this->kernels.vTabi(in, 1, 0, &only, 1, out, n); }, x, only,
            this->block);
}

TYPED_TEST(TableKernels, TabiOfANaNIndexGivesTheFirstEntryInBlocksAndTheLastInTheTail)
{
    using T = TypeParam;
    const auto& t = this->t;
    // One element more than a block, so a single call shows both results: the first block elements
    // come from the vector part and the final one from the tail.
    const unsigned int n = this->block + 1;
    const std::vector<T> x(n, this->nan());
    std::vector<T> out(n);
    this->kernels.vTabi(x.data(), 1, 0, t.data(), this->m(), out.data(), n);
    for (unsigned int i = 0; i < this->block; ++i)
        EXPECT_EQ(out[i], t[0]) << i;
    EXPECT_EQ(out[this->block], t[4]);
}

TYPED_TEST(TableKernels, TabiExtrpContinuesBothEndSlopes)
{
    using T = TypeParam;
    const auto& t = this->t;
    // The end slopes are -3.5 and 2.75. Index -2 gives 1.5 + 2 * 3.5 = 8.5, and index 6 gives 3 +
    // 2 * 2.75 = 8.5 as well; the tolerance scale of 16 covers both.
    const std::vector<std::pair<T, long double>> cases = {
        {-2, t[0] - 2.0L * (t[1] - t[0])},
        {T(-0.5), t[0] - 0.5L * (t[1] - t[0])},
        {6, t[4] + 2.0L * (t[4] - t[3])},
        {4, t[4]},
        {0, t[0]},
        {T(2.5), (t[2] + t[3]) / 2.0L},
    };
    for (const auto& [x, expected] : cases)
        for (unsigned int n : {1u, this->block})
        {
            const std::vector<T> in(n, x);
            std::vector<T> out(n);
            this->kernels.vTabiExtrp(in.data(), 1, 0, t.data(), this->m(), out.data(), n);
            for (T v : out)
                expectNear(v, expected, 16);
        }
    // Extrapolation passes a NaN index through in both parts, whereas the clamped lookup turns it
    // into an end entry.
    expectAtEveryPosition<T>(
        [&](const T* in, T* out, unsigned int n) { this->kernels.vTabiExtrp(in, 1, 0, t.data(), this->m(), out, n); },
        this->nan(), this->nan(), this->block);
}

TYPED_TEST(TableKernels, TabiExtrpOfTwoEntriesIsOneStraightLine)
{
    using T = TypeParam;
    // With two entries the first and last intervals coincide, so both extrapolations and the
    // interpolation must lie on 0.5 + 1.5 * x.
    const std::vector<T> line = {T(0.5), T(2)};
    std::vector<T> x(2 * this->block + 3);
    // Steps of 0.25 from -3 are exact and reach 5.5 for float and 1.5 for double, so the inputs
    // lie below, inside and above the table for both types.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = T(-3) + T(0.25) * static_cast<T>(i);
    std::vector<T> out(x.size());
    this->kernels.vTabiExtrp(x.data(), 1, 0, line.data(), 2, out.data(), static_cast<unsigned int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        expectNear(out[i], 0.5L + 1.5L * x[i], 8);
}
TYPED_TEST(TableKernels, InterpQuadPassesThroughTheEntriesAndFollowsTheParabola)
{
    using T = TypeParam;
    const auto& t = this->t;
    // The parabola is centred on the entry at or below the position, but never on one before entry
    // 1. Position 1.5 weights entries 0, 1 and 2 by -0.125, 0.75 and 0.375; position -1 extends
    // the first parabola to 4.5 + 6 + 4 = 14.5. The kernel gets no table length, so the positions
    // must leave room for the entry after the centre.
    const std::vector<std::pair<T, long double>> cases = {
        {0, t[0]},
        {1, t[1]},
        {2, t[2]},
        {3, t[3]},
        {T(0.5), 0.375L * t[0] + 0.75L * t[1] - 0.125L * t[2]},
        {T(1.5), -0.125L * t[0] + 0.75L * t[1] + 0.375L * t[2]},
        {T(2.5), -0.125L * t[1] + 0.75L * t[2] + 0.375L * t[3]},
        {-1, 3.0L * t[0] - 3.0L * t[1] + t[2]},
    };
    for (const auto& [p, expected] : cases)
        for (unsigned int n : {1u, this->block})
        {
            const std::vector<T> positions(n, p);
            std::vector<T> out(n);
            this->kernels.vInterpQuad(t.data(), positions.data(), out.data(), n);
            for (T v : out)
                expectNear(v, expected, 16);
        }
    // Neither position selects a usable point on a parabola, and the result must be NaN in both
    // parts instead of some table value.
    for (T p : {this->nan(), -this->inf()})
        expectAtEveryPosition<T>(
            [&](const T* in, T* out, unsigned int n) { this->kernels.vInterpQuad(t.data(), in, out, n); }, p,
            this->nan(), this->block);
}

TYPED_TEST(TableKernels, InterpQuadAtAWholePositionGivesTheEntryExactly)
{
    using T = TypeParam;
    const auto& t = this->t;
    // The loop covers the entries that can be a centre, 1 to 3. There the distance to the centre
    // is 0, the neighbours get weight 0 and nothing is rounded.
    for (unsigned int k = 1; k + 1 < this->m(); ++k)
        expectAtEveryPosition<T>(
            [&](const T* in, T* out, unsigned int n) { this->kernels.vInterpQuad(t.data(), in, out, n); },
            static_cast<T>(k), t[k], this->block);
}

// The table sits at the very end of its own allocation (an address sanitizer build reports a
// read past it) and, in a second run, just before a NaN guard (any read past it turns the
// result into NaN): indices at and beyond the top give the last entry in both parts.
TYPED_TEST(TableKernels, LookupsNeverReadPastTheLastEntry)
{
    using T = TypeParam;
    const auto& t = this->t;
    const unsigned int m = this->m();
    const T hi = static_cast<T>(m - 1);
    const T lastSlope = t[m - 1] - t[m - 2];
    std::unique_ptr<T[]> exact(new T[m]);
    std::copy(t.begin(), t.end(), exact.get());
    std::vector<T> guarded = t;
    // Even a weight of 0 does not hide a read of this element, since 0 times NaN is still NaN.
    guarded.push_back(this->nan());
    for (const T* table : {static_cast<const T*>(exact.get()), static_cast<const T*>(guarded.data())})
    {
        for (T q : {hi, hi + T(0.5), T(1e9), this->inf()})
            expectAtEveryPosition<T>(
                [&](const T* in, T* out, unsigned int n) { this->kernels.vTabi(in, 1, 0, table, m, out, n); }, q,
                t[m - 1], this->block);
        // The expected value is formed in T from the last entry and the last slope: index 4.5
        // gives 0.5 * 2.75 + 3 = 4.375.
        for (T q : {hi, hi + T(0.5), T(1e9)})
            expectAtEveryPosition<T>(
                [&](const T* in, T* out, unsigned int n) { this->kernels.vTabiExtrp(in, 1, 0, table, m, out, n); }, q,
                (q - hi) * lastSlope + t[m - 1], this->block);
        // The largest value below 4 still truncates to 3, so the upper neighbour is the last
        // entry, the furthest one that may be read. The length covers two blocks and a tail of
        // three.
        const std::vector<T> justBelow(2 * this->block + 3, std::nextafter(hi, T(0)));
        std::vector<T> out(justBelow.size());
        for (bool extrapolate : {false, true})
        {
            const auto n = static_cast<unsigned int>(out.size());
            if (extrapolate)
                this->kernels.vTabiExtrp(justBelow.data(), 1, 0, table, m, out.data(), n);
            else
                this->kernels.vTabi(justBelow.data(), 1, 0, table, m, out.data(), n);
            for (T v : out)
                expectNear(v, t[m - 1], 8);
        }
    }
}

TYPED_TEST(TableKernels, AnInfiniteLastEntryIsReturnedExactlyAtTheTop)
{
    using T = TypeParam;
    // A blend such as t[4] + 0 * (t[4] - t[3]) would give NaN for an infinite last entry, so at
    // index 4 and above the entry itself has to come back.
    std::vector<T> t = this->t;
    t.back() = -this->inf();
    for (T q : {T(4), T(9)})
        expectAtEveryPosition<T>(
            [&](const T* in, T* out, unsigned int n) { this->kernels.vTabi(in, 1, 0, t.data(), this->m(), out, n); }, q,
            -this->inf(), this->block);
}

// Random indices over the table and beyond both ends: every result within rounding error of
// the long-double line through the neighbouring entries (or through the end entries).
TYPED_TEST(TableKernels, LookupsFollowTheLinearReference)
{
    using T = TypeParam;
    const auto& t = this->t;
    const unsigned int m = this->m();
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> dist(-3, m + 2);
    // An odd length that is no multiple of a block: 62 blocks and a tail of 9 for float, 125
    // blocks and a tail of 1 for double.
    std::vector<T> x(1001);
    for (T& v : x)
        v = static_cast<T>(dist(engine));
    std::vector<T> clamped(x.size());
    std::vector<T> extrapolated(x.size());
    this->kernels.vTabi(x.data(), 1, 0, t.data(), m, clamped.data(), static_cast<unsigned int>(x.size()));
    this->kernels.vTabiExtrp(x.data(), 1, 0, t.data(), m, extrapolated.data(), static_cast<unsigned int>(x.size()));
    const auto line = [&](long double q, std::size_t k) {
        return t[k] + (q - k) * (static_cast<long double>(t[k + 1]) - t[k]);
    };
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const long double q = x[i];
        const long double inside = std::clamp(q, 0.0L, static_cast<long double>(m - 1));
        // Capping k at m - 2 keeps t[k + 1] inside the table. Index 4 is then reached from the
        // last interval, as t[3] + 1 * (t[4] - t[3]) = 3.
        const std::size_t k = std::min(static_cast<std::size_t>(inside), static_cast<std::size_t>(m - 2));
        expectNear(clamped[i], line(inside, k), 8);
        // Outside the table the line through the nearest end interval continues: q = 6 uses
        // entries 3 and 4 and gives 0.25 + 3 * 2.75 = 8.5.
        const std::size_t end = q < 0 ? 0 : q > m - 1 ? m - 2 : k;
        expectNear(extrapolated[i], line(q, end), 32);
    }
}

TYPED_TEST(TableKernels, InterpQuadFollowsTheParabolaThroughThreeNeighbours)
{
    using T = TypeParam;
    const auto& t = this->t;
    std::mt19937 engine(8);
    // The range stops at m - 1 because a centre k also needs entry k + 1; below 0 the first
    // parabola is followed out to -2.
    std::uniform_real_distribution<double> dist(-2, this->m() - 1);
    std::vector<T> p(1001);
    for (T& v : p)
        v = static_cast<T>(dist(engine));
    std::vector<T> out(p.size());
    this->kernels.vInterpQuad(t.data(), p.data(), out.data(), static_cast<unsigned int>(p.size()));
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        // Lagrange form of the parabola through (k-1, t[k-1]), (k, t[k]), (k+1, t[k+1]).
        const std::size_t k = std::max<std::size_t>(1, p[i] < 1 ? 1 : static_cast<std::size_t>(p[i]));
        // Positions under 1 are mapped to k = 1 before any conversion, as a negative value has no
        // defined conversion to an unsigned type. Position 2.5 gives k = 2 and d = 0.5. At -2, d
        // is -3 and the weights are 6, -8 and 3, for a result of 37, which is why the tolerance
        // scale is as large as 64.
        const long double d = static_cast<long double>(p[i]) - k;
        const long double expected = t[k - 1] * d * (d - 1) / 2 + t[k] * (1 - d) * (1 + d) + t[k + 1] * d * (d + 1) / 2;
        expectNear(out[i], expected, 64);
    }
}
} // namespace

}  // namespace table_kernel_tests
