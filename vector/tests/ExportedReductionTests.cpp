// The exported reductions: the index of an extreme forwards and backwards, sums, means and
// extremes against plain loops, empty inputs, and the three predicates.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace exported_reduction_tests {

namespace
{
using namespace krn_export_test;

// Runs the exported reductions for each type in RealTypes and compares them with hand-written
// cases or plain scalar loops. The index tests go through extremeAndIndex, which turns an Extreme
// value into one of three library calls, so one table or loop can cover them all. Sums and means
// are compared within a tolerance against long double references, while extremes, indices and
// predicates must match exactly. Empty inputs have their own expectations, both in the index table
// and in a separate test.
template <typename T>
class ExportedReductions : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedReductions, RealTypes);

// Selects the library call in extremeAndIndex and, in the random test, the key and comparison of
// the scalar search.
enum class Extreme
{
    max,
    maxMagnitude,
    min
};

// One row of the index table. A location of 0 asks for the first of several equal extremes and any
// other value for the last; value and index are the expected outputs.
template <typename T>
struct IndexCase
{
    const char* name;
    Extreme extreme;
    std::vector<T> x;
    int location;
    T value;
    int index;
};

// The minimum call takes no location, so that argument is dropped for Extreme::min and callers
// should pass 0 there. The element count comes from the vector, which lets an empty vector
// exercise the zero-length path.
template <typename T>
void extremeAndIndex(Extreme extreme, const std::vector<T>& x, int location, T* value, int* index)
{
    const auto n = static_cast<unsigned int>(x.size());
    const auto where = static_cast<vKRN_Index_Location>(location);
    switch (extreme)
    {
    case Extreme::max: vKRN_maxIndex(x.data(), value, index, where, n); break;
    case Extreme::maxMagnitude: vKRN_maxMagIndex(x.data(), value, index, where, n); break;
    case Extreme::min: vKRN_minIndex(x.data(), value, index, n); break;
    }
}

TYPED_TEST(ExportedReductions, IndexOfTheExtremeForwardsAndBackwards)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    // The expected index counts from the front in both directions: in {1, 3, 3, 2} the maximum 3
    // is reported at 1 forwards and at 2 backwards. For maxMagnitude the expected value is the
    // magnitude, so {-3, 1, 3, 2} gives 3 at index 0, not -3.
    const IndexCase<T> cases[] = {
        {"first of equal maxima", Extreme::max, {1, 3, 3, 2}, 0, 3, 1},
        {"last of equal maxima", Extreme::max, {1, 3, 3, 2}, 1, 3, 2},
        {"any non-zero location is the last", Extreme::max, {1, 3, 3, 2}, -5, 3, 2},
        {"one element backwards", Extreme::max, {-7}, 1, -7, 0},
        {"NaN passed over forwards", Extreme::max, {nan, 1, 1, nan}, 0, 1, 1},
        {"NaN passed over backwards", Extreme::max, {nan, 1, 1, nan}, 1, 1, 2},
        {"first of equal magnitudes", Extreme::maxMagnitude, {-3, 1, 3, 2}, 0, 3, 0},
        {"last of equal magnitudes", Extreme::maxMagnitude, {-3, 1, 3, 2}, 1, 3, 2},
        {"first of equal minima", Extreme::min, {2, -1, -1, 0}, 0, -1, 1},
        {"empty forwards", Extreme::max, {}, 0, -inf, 0},
        {"empty backwards", Extreme::max, {}, 1, -inf, 0},
        {"empty magnitude backwards", Extreme::maxMagnitude, {}, 1, 0, 0},
        {"empty minimum", Extreme::min, {}, 0, inf, 0},
    };
    for (const IndexCase<T>& c : cases)
    {
        // No row expects 99, so an output left unwritten fails the comparison, including in the
        // empty rows, which still expect a value and index 0.
        T value = 99;
        int index = 99;
        extremeAndIndex(c.extreme, c.x, c.location, &value, &index);
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

// Many ties: small integers, against a scalar search in both directions.
TYPED_TEST(ExportedReductions, IndexOfTheExtremeMatchesAScalarSearch)
{
    using T = TypeParam;
    // The fixed seed makes each run test the same data, so a failure can be repeated.
    std::mt19937 random(3);
    for (unsigned int n = 1; n <= 40; ++n)
    {
        std::vector<T> x(n);
        // The remainder is converted to int before 3 is subtracted, because the unsigned
        // difference would wrap below zero. The values lie in -3 to 3, so any n above 7 must
        // contain duplicates.
        for (T& v : x)
            v = static_cast<T>(static_cast<int>(random() % 7) - 3);
        for (const Extreme extreme : {Extreme::max, Extreme::maxMagnitude, Extreme::min})
            for (const int location : {0, 1})
            {
                // There is no backwards minimum to call, so only location 0 is compared for it.
                if (extreme == Extreme::min && location != 0)
                    continue;
                const auto key = [&](unsigned int i) {
                    return extreme == Extreme::maxMagnitude ? std::fabs(x[i]) : x[i];
                };
                const auto better = [&](T a, T b) { return extreme == Extreme::min ? a < b : a > b; };
                unsigned int best = 0;
                // A strictly better key moves best; an equal key moves it only when searching for
                // the last position. For keys 1, 3, 3, 2 best goes from 0 to 1, then on to 2 only
                // if location is not 0.
                for (unsigned int i = 1; i < n; ++i)
                    if (better(key(i), key(best)) || (location != 0 && key(i) == key(best)))
                        best = i;
                T value;
                int index;
                extremeAndIndex(extreme, x, location, &value, &index);
                ASSERT_EQ(index, static_cast<int>(best)) << "n " << n << ", location " << location;
                // The key is compared rather than x[best], since the magnitude search returns the
                // absolute value.
                ASSERT_EQ(value, key(best));
            }
    }
}

TYPED_TEST(ExportedReductions, SumsMeansAndExtremesMatchPlainLoops)
{
    using T = TypeParam;
    // Rounding error in a sum can grow with the number of terms, so the sum checks multiply this
    // by n. The means and the root mean square have been divided by n and use it unscaled.
    const long double tolerance = 64 * this->eps;
    for (unsigned int n : {1u, 5u, 37u})
    {
        const std::vector<T> a = operands<T>(n, n), b = operands<T>(n, n + 1), c = operands<T>(n, n + 2);
        // The references accumulate in long double, and products are widened before multiplying,
        // to keep their own rounding small next to the tolerance.
        long double sum = 0, squares = 0, ac = 0, bc = 0;
        T largest = a[0], smallest = a[0], magnitude = 0;
        for (unsigned int i = 0; i < n; ++i)
        {
            sum += a[i];
            squares += static_cast<long double>(a[i]) * a[i];
            ac += static_cast<long double>(a[i]) * c[i];
            bc += static_cast<long double>(b[i]) * c[i];
            largest = std::max(largest, a[i]);
            smallest = std::min(smallest, a[i]);
            magnitude = std::max(magnitude, std::fabs(a[i]));
        }
        T r = 0, r2 = 0;
        vKRN_sum(a.data(), &r, n);
        EXPECT_NEAR(r, sum, tolerance * n) << "sum, n " << n;
        vKRN_sumSq(a.data(), &r, n);
        EXPECT_NEAR(r, squares, tolerance * n) << "sumSq, n " << n;
        vKRN_mean(a.data(), &r, n);
        EXPECT_NEAR(r, sum / n, tolerance) << "mean, n " << n;
        vKRN_meanSq(a.data(), &r, n);
        EXPECT_NEAR(r, squares / n, tolerance) << "meanSq, n " << n;
        vKRN_rms(a.data(), &r, n);
        EXPECT_NEAR(r, std::sqrt(squares / n), tolerance) << "rms, n " << n;
        vKRN_dotProduct(a.data(), c.data(), &r, n);
        EXPECT_NEAR(r, ac, tolerance * n) << "dotProduct, n " << n;
        vKRN_dotProduct2(a.data(), b.data(), c.data(), &r, &r2, n);
        EXPECT_NEAR(r, ac, tolerance * n) << "dotProduct2, n " << n;
        EXPECT_NEAR(r2, bc, tolerance * n) << "dotProduct2, n " << n;
        vKRN_max(a.data(), &r, n);
        // An extreme is one of the inputs or its magnitude, with no rounding involved, so equality
        // is exact here and below.
        EXPECT_EQ(r, largest);
        vKRN_min(a.data(), &r, n);
        EXPECT_EQ(r, smallest);
        vKRN_maxMag(a.data(), &r, n);
        EXPECT_EQ(r, magnitude);
    }
}

// An empty input is not read (the array here has no element at all) and gives the platform's
// values: 0 for sums, infinities for extremes, NaN for the mean and root mean square.
TYPED_TEST(ExportedReductions, EmptyInputs)
{
    using T = TypeParam;
    const std::unique_ptr<T[]> none(new T[0]);
    // r is carried from call to call. From the sum to the mean each expected result differs from
    // what r held before, 99, 0, -inf, inf, 0 and then NaN, so a call that wrote nothing would
    // show.
    T r = 99;
    vKRN_sum(none.get(), &r, 0);
    EXPECT_EQ(r, 0);
    vKRN_max(none.get(), &r, 0);
    EXPECT_EQ(r, -this->inf());
    vKRN_min(none.get(), &r, 0);
    EXPECT_EQ(r, this->inf());
    vKRN_maxMag(none.get(), &r, 0);
    EXPECT_EQ(r, 0);
    vKRN_mean(none.get(), &r, 0);
    // NaN compares unequal to itself, so it has to be tested with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(r));
    vKRN_rms(none.get(), &r, 0);
    EXPECT_TRUE(std::isnan(r));
}

TYPED_TEST(ExportedReductions, Predicates)
{
    using T = TypeParam;
    const T nan = this->nan();
    struct PredicateCase
    {
        std::vector<T> a, b;
        bool isZero, equals, containsNaN;
    };
    // Zeros of either sign count as zero and as equal, and 1e-30 is not rounded down to zero. Two
    // arrays holding NaN at the same place are unequal, as in ordinary floating-point comparison.
    // An empty array is zero, equals another empty one and contains no NaN.
    const PredicateCase cases[] = {
        {{}, {}, true, true, false},
        {{0, -T(0), 0}, {-T(0), 0, 0}, true, true, false},
        {{0, 0, 1e-30f}, {0, 0, 1e-30f}, false, true, false},
        {{0, nan}, {0, nan}, false, false, true},
        {{1, 2, 3}, {1, 2, 4}, false, false, false},
        {{nan, 0}, {0, 0}, false, false, true},
    };
    for (const PredicateCase& c : cases)
    {
        const auto n = static_cast<unsigned int>(c.a.size());
        // The count is taken from a alone, so both vectors of a row must have the same length.
        EXPECT_EQ(vKRN_isZero(c.a.data(), n), c.isZero) << ::testing::PrintToString(c.a);
        EXPECT_EQ(vKRN_equals(c.a.data(), c.b.data(), n), c.equals) << ::testing::PrintToString(c.a);
        EXPECT_EQ(vKRN_containsNaN(c.a.data(), n), c.containsNaN) << ::testing::PrintToString(c.a);
    }
}
} // namespace

}  // namespace exported_reduction_tests
