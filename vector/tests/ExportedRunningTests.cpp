// The exported running and windowed operations: the running sums and maxima of the worked
// examples, NaN in running maxima, scalar references in both directions, counts too small for
// the steps, and the sliding window sum.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace exported_running_tests {

namespace
{
using namespace krn_export_test;

// Exercises the running sums, running maxima and sliding window sum for each type in RealTypes.
// Worked examples fix the conventions, such as where a sum starts and what NaN does; plain loops
// then check the running operations on random data for every length from 1 to 20, with the maxima
// computed in place. Lengths 0 and 1 are tested separately for calls that must leave memory alone.
// The window sum is compared within a tolerance, the others by exact or NaN-aware comparison.
template <typename T>
class ExportedRunning : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedRunning, RealTypes);

TYPED_TEST(ExportedRunning, WorkedExamplesAndNaN)
{
    using T = TypeParam;
    const T nan = this->nan();
    // These wrappers fix the direction flag and give the calls the one signature that the case
    // table expects.
    const auto forwards = [](const T* x, T* out, unsigned n) { vKRN_vRunningMax(x, out, n, false); };
    const auto backwards = [](const T* x, T* out, unsigned n) { vKRN_vRunningMax(x, out, n, true); };
    const auto magnitudeForwards = [](const T* x, T* out, unsigned n) { vKRN_vRunningMaxMag(x, out, n, false); };
    const auto magnitudeBackwards = [](const T* x, T* out, unsigned n) { vKRN_vRunningMaxMag(x, out, n, true); };
    // The scaled running sum starts at 0 and never uses the first input: {5, 1, 2} with scale 2
    // gives 0, then 0 + 2 * 1 = 2, then 2 + 2 * 2 = 6. The inclusive sum starts with the first
    // element itself.
    const ArrayCase<T> cases[] = {
        {"running sum scaled by 2",
         [](const T* x, T* out, unsigned n) { vKRN_vRunningSum(x, T(2), out, n); },
         {5, 1, 2},
         {0, 2, 6}},
        {"inclusive running sum",
         [](const T* x, T* out, unsigned n) {
             // vKRN_vrsumMod overwrites its argument, so the input is copied to the output and
             // summed there.
             std::copy(x, x + n, out);
             vKRN_vrsumMod(out, n);
         },
         {1, 2, 3, 4},
         {1, 3, 6, 10}},
        {"maximum forwards", forwards, {1, 3, 2, 5}, {1, 3, 3, 5}},
        {"maximum backwards", backwards, {1, 3, 2, 5}, {5, 5, 5, 5}},
        {"NaN at the start stays", forwards, {nan, 1}, {nan, nan}},
        {"NaN at the end stays backwards", backwards, {1, 4, nan}, {nan, nan, nan}},
        {"NaN later never replaces", forwards, {1, nan, 0, 2}, {1, 1, 1, 2}},
        {"NaN later never replaces backwards", backwards, {2, nan, 1}, {2, 1, 1}},
        {"magnitude forwards", magnitudeForwards, {-4, 2, -5, 1}, {4, 4, 5, 5}},
        {"magnitude backwards", magnitudeBackwards, {-4, 2, -5, 1}, {5, 5, 5, 1}},
    };
    for (const ArrayCase<T>& c : cases)
        expectCase(c);
}

// Random data with NaN mixed in, against plain loops over every count up to 20, in place too.
TYPED_TEST(ExportedRunning, MatchPlainLoops)
{
    using T = TypeParam;
    std::mt19937 random(9);
    for (unsigned int n = 1; n <= 20; ++n)
    {
        // Every third length gets one NaN at a random position, so it can fall on the starting
        // element as well as on a later one.
        std::vector<T> x = operands<T>(n, n);
        if (n % 3 == 0)
            x[random() % n] = this->nan();
        for (const bool magnitude : {false, true})
            for (const bool backwards : {false, true})
            {
                std::vector<T> expected(n);
                T largest = 0;
                for (unsigned int k = 0; k < n; ++k)
                {
                    // k counts steps in the direction of travel and i is the element visited.
                    // Backwards with n = 4, i runs 3, 2, 1, 0, and each result is stored at the
                    // element where it was reached.
                    const unsigned int i = backwards ? n - 1 - k : k;
                    const T v = magnitude ? std::fabs(x[i]) : x[i];
                    // Both NaN rules follow from this comparison being false whenever either side
                    // is NaN. A later NaN never replaces the maximum, and a NaN taken at k == 0 is
                    // never replaced.
                    if (k == 0 || v > largest)
                        largest = v;
                    expected[i] = largest;
                }
                // out serves as both input and output, so the kernel must not read an element
                // again after overwriting it with a result.
                std::vector<T> out = x;
                if (magnitude)
                    vKRN_vRunningMaxMag(out.data(), out.data(), n, backwards);
                else
                    vKRN_vRunningMax(out.data(), out.data(), n, backwards);
                // A NaN start makes NaN the expected result, which the vector's own equality would
                // reject.
                ASSERT_TRUE(sameValues(out, expected))
                    << "n " << n << ", magnitude " << magnitude << ", backwards " << backwards;
            }

        std::vector<T> sums(n), inclusive = x;
        vKRN_vRunningSum(x.data(), T(0.5), sums.data(), n);
        vKRN_vrsumMod(inclusive.data(), n);
        // The references are kept in T and add in index order, because rounding depends on both
        // precision and order. Element 0 is the starting value: 0 for the scaled sum and x[0] for
        // the inclusive one.
        T running = 0, total = x[0];
        for (unsigned int i = 0; i < n; ++i)
        {
            if (i > 0)
            {
                running = running + T(0.5) * x[i];
                total = (i == 1 ? x[0] + x[1] : total + x[i]);
            }
            ASSERT_TRUE(krn_test::sameResult(sums[i], running)) << "running sum, n " << n << ", element " << i;
            ASSERT_TRUE(krn_test::sameResult(inclusive[i], total)) << "inclusive sum, n " << n << ", element " << i;
        }
    }
}

// A running sum or maximum of nothing, and an inclusive running sum of fewer than two
// elements, reads and writes nothing: an array of no elements is read (any access is caught
// under the address sanitizer) and one between canaries written.
TYPED_TEST(ExportedRunning, CountsTooSmallForTheStepsTouchNothing)
{
    using T = TypeParam;
    // A zero-length allocation gives a valid pointer with no element behind it, so even one read
    // is out of bounds.
    const std::unique_ptr<T[]> nothing(new T[0]);
    auto empty = guarded(std::vector<T>{});
    vKRN_vRunningSum(nothing.get(), T(1), empty.data(), 0);
    for (const bool backwards : {false, true})
    {
        vKRN_vRunningMax(nothing.get(), empty.data(), 0, backwards);
        vKRN_vRunningMaxMag(nothing.get(), empty.data(), 0, backwards);
    }
    vKRN_vrsumMod(empty.data(), 0);
    vKRN_vrsumMod(nothing.get(), 0);
    EXPECT_TRUE(empty.guardsIntact());

    // One element has nothing to add and stays as it is. Two is the shortest length with a step:
    // -7 + 3 = -4.
    std::vector<T> one{-7};
    vKRN_vrsumMod(one.data(), 1);
    EXPECT_EQ(one, std::vector<T>{-7});
    std::vector<T> two{-7, 3};
    vKRN_vrsumMod(two.data(), 2);
    EXPECT_EQ(two, (std::vector<T>{-7, -4}));
}

TYPED_TEST(ExportedRunning, SlidingWindowSum)
{
    using T = TypeParam;
    const std::vector<T> x = operands<T>(40, 4);
    for (const unsigned int window : {1u, 3u, 16u})
    {
        // n counts outputs, not inputs. With a window of 16 there are 25 outputs, and the last
        // one, at index 24, reads x[24] to x[39], exactly the end of the input.
        const unsigned int n = 40 - window + 1;
        auto out = guarded(std::vector<T>(n, 0));
        vKRN_vSlideWinSum(x.data(), out.data(), n, window);
        for (unsigned int i = 0; i < n; ++i)
        {
            // Each window is summed afresh, so the reference carries no rounding error from one
            // output to the next.
            long double sum = 0;
            for (unsigned int k = 0; k < window; ++k)
                sum += x[i + k];
            EXPECT_NEAR(out[i], sum, 64 * this->eps * window) << "window " << window << ", output " << i;
        }
        EXPECT_TRUE(out.guardsIntact());
    }
}
} // namespace

}  // namespace exported_running_tests
