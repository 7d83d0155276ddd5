// Worked values of the table lookups and the quadratic interpolation in every variant this
// processor runs: the parabola through three entries inside and below the table, the linear
// lookup at fractional positions, held at or continued beyond both ends, with one entry, the
// values NaN and infinite positions take in the main part and in the tail, and no entry read
// past the table's end.
#include "vector/tests/PageGuardedArray.h"
#include "vector/tests/VariantSteps.h"
#include "vector/tests/WorkedValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace table_worked_value_tests {

namespace
{
using krn_test::expectAtEveryPosition;
using krn_test::expectEverywhere;
using krn_test::inf;
using krn_test::Stepped;
using krn_test::Variant;

template <typename T>
class TableWorkedValues : public ::testing::Test
{
};
TYPED_TEST_SUITE(TableWorkedValues, krn_test::RealTypes);

// Entries whose interpolations at the positions below are exact in every formula.
template <typename T>
const std::vector<T> kTable = {1, 4, 2, 8, 5, 3};

template <typename T>
T nan()
{
    return std::numeric_limits<T>::quiet_NaN();
}

template <typename T>
struct Case
{
    T in, expected;
};

// Every case's input in every element; the same result in the main part and the tail.
template <typename T, typename Call>
void expectCases(Call call, const std::vector<Case<T>>& cases)
{
    for (const Case<T>& c : cases)
        expectEverywhere<T, T>(call, c.in, c.expected);
}

// One input in every element, with one result in the variant's main part and another in its tail.
template <typename T, typename Call>
void expectByPart(Call call, Stepped op, T in, T inMainPart, T inTail)
{
    expectAtEveryPosition<T, T>(call, in, [=](const Variant& v, unsigned int i, unsigned int n) {
        return i < krn_test::mainPartOf<T>(v, op, n) ? inMainPart : inTail;
    });
}

TYPED_TEST(TableWorkedValues, QuadraticInterpolationThroughThreeNeighbours)
{
    using T = TypeParam;
    const auto interpolate = [](const KRNSIMD& k, const T* p, T* out, unsigned int n) {
        k.vInterpQuad(kTable<T>.data(), p, out, n);
    };
    expectCases<T>(interpolate, {
                                    {3, 8},             // a whole position: its entry
                                    {0, 1},             // the first parabola at 0: the first entry
                                    {T(1.5), T(3.625)}, // -t0/8 + 3·t1/4 + 3·t2/8
                                    {T(0.5), T(3.125)}, // 3·t0/8 + 3·t1/4 - t2/8
                                    {-1, -7},           // 3·t0 - 3·t1 + t2, extrapolated
                                    {T(4.5), T(3.875)}, // -t3/8 + 3·t4/4 + 3·t5/8
                                    {nan<T>(), nan<T>()},
                                    {-inf<T>(), nan<T>()},
                                });
}

TYPED_TEST(TableWorkedValues, LookupIsHeldAtTheEndsOfTheTable)
{
    using T = TypeParam;
    const auto lookUp = [](T scale, T offset, const std::vector<T>& t) {
        return [=](const KRNSIMD& k, const T* x, T* out, unsigned int n) {
            k.vTabi(x, scale, offset, t.data(), static_cast<unsigned int>(t.size()), out, n);
        };
    };
    const std::vector<T>& t = kTable<T>;
    expectCases<T>(lookUp(1, 0, t), {
                                        {T(2.25), T(3.5)}, // 0.75·t2 + 0.25·t3
                                        {2, 2},
                                        {-3, 1},
                                        {-T(0), 1},
                                        {-inf<T>(), 1},
                                        {5, 3}, // the last entry, read alone
                                        {100, 3},
                                        {inf<T>(), 3},
                                    });
    // The position x·scale + offset.
    expectCases<T>(lookUp(4, T(0.25), t), {{T(0.5), T(3.5)}, {T(-0.5), 1}, {T(1.25), 3}});
    // A NaN position: the first entry in the main part, the last in the tail.
    expectByPart<T>(lookUp(1, 0, t), Stepped::lookup, nan<T>(), 1, 3);
    // A table of one entry gives that entry everywhere.
    const std::vector<T> one = {7};
    expectCases<T>(lookUp(1, 0, one), {{-5, 7}, {0, 7}, {T(0.5), 7}, {9, 7}, {inf<T>(), 7}, {nan<T>(), 7}});
}

TYPED_TEST(TableWorkedValues, LookupContinuesAlongTheEndSlopes)
{
    using T = TypeParam;
    const auto lookUp = [](const std::vector<T>& t) {
        return [&t](const KRNSIMD& k, const T* x, T* out, unsigned int n) {
            k.vTabiExtrp(x, 1, 0, t.data(), static_cast<unsigned int>(t.size()), out, n);
        };
    };
    const std::vector<T>& t = kTable<T>;
    expectCases<T>(lookUp(t), {
                                  {T(-0.5), T(-0.5)}, // t0 - 0.5·(t1 - t0)
                                  {7, -1},            // t5 + 2·(t5 - t4), at m + 1
                                  {T(2.25), T(3.5)},  // inside as vTabi
                                  {0, 1},
                                  {5, 3},
                                  {nan<T>(), nan<T>()},
                              });
    // Infinite positions: NaN in the main part (infinity minus infinity), the slope's infinity
    // in the tail.
    expectByPart<T>(lookUp(t), Stepped::lookup, inf<T>(), nan<T>(), -inf<T>());
    expectByPart<T>(lookUp(t), Stepped::lookup, -inf<T>(), nan<T>(), -inf<T>());
    // Two entries: one straight line through both.
    const std::vector<T> line = {1, 4};
    expectCases<T>(lookUp(line), {{-2, -5}, {3, 10}, {T(0.5), T(2.5)}, {1, 4}});
}

// At and beyond the last entry the lookups read nothing past it (the table ends where an
// inaccessible page begins), and the interpolation just below the end reads the last entry.
TYPED_TEST(TableWorkedValues, NothingPastTheLastEntryIsRead)
{
    using T = TypeParam;
    const std::vector<T>& t = kTable<T>;
    const auto m = static_cast<unsigned int>(t.size());
    krn_test::PageGuardedArray<T> table(m, true);
    table.assign(t.data(), m);
    const T* guarded = table.data();
    const auto held = [guarded, m](const KRNSIMD& k, const T* x, T* out, unsigned int n) {
        k.vTabi(x, 1, 0, guarded, m, out, n);
    };
    const auto continued = [guarded, m](const KRNSIMD& k, const T* x, T* out, unsigned int n) {
        k.vTabiExtrp(x, 1, 0, guarded, m, out, n);
    };
    expectCases<T>(held, {{5, 3}, {T(6.5), 3}, {1000, 3}, {inf<T>(), 3}});
    expectCases<T>(continued, {{5, 3}, {T(6.5), 0}, {1000, -1987}}); // t5 + (q - 5)·(t5 - t4)
    expectCases<T>(
        [guarded](const KRNSIMD& k, const T* p, T* out, unsigned int n) { k.vInterpQuad(guarded, p, out, n); },
        {{T(4.5), T(3.875)}});

    krn_test::PageGuardedArray<T> one(1, true);
    const T seven = 7;
    one.assign(&seven, 1);
    expectCases<T>(
        [&one](const KRNSIMD& k, const T* x, T* out, unsigned int n) { k.vTabi(x, 1, 0, one.data(), 1, out, n); },
        {{0, 7}, {3, 7}, {inf<T>(), 7}});
}
} // namespace

}  // namespace table_worked_value_tests
