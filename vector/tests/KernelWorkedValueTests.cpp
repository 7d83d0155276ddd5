// Worked values of the element-wise, division, sign, clear, swap and integer kernels, in every
// variant this processor runs.
#include "vector/tests/WorkedValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace kernel_worked_value_tests {

namespace
{
using krn_test::expectEverywhere;
using krn_test::inf;
using krn_test::nan;
using krn_test::runnableKernels;
using Kernels = krn_test::VariantKernels;

// An empty fixture: it only gives the typed tests one instance for each type in RealTypes. The
// plain TEST entries below reuse the name WorkedValues without the template, because they fix
// their own element type.
template <typename T>
class WorkedValues : public ::testing::Test
{
};
TYPED_TEST_SUITE(WorkedValues, krn_test::RealTypes);

// One row of the table below: call, given in as its input, must produce expected. The label is
// traced so that a failure names its row.
template <typename T>
struct Case
{
    const char* what;
    // A std::function, because each lambda has a type of its own while the rows share one array.
    std::function<void(const KRNSIMD&, const T*, T*, unsigned int)> call;
    T in, expected;
    bool flushing = false;
};

TYPED_TEST(WorkedValues, SignBitsReciprocalsAndClearing)
{
    using T = TypeParam;
    const auto abs = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vAbs(x, out, n); };
    const auto neg = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vNeg(x, out, n); };
    const auto rec = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vRec(x, out, n); };
    // The array is the divisor here, so an input of 0 makes 0 / 0.
    const auto zeroByX = [](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.svDiv(T(0), x, out, n); };
    // The cleared array is the output; the input only fills it first.
    const auto clear = [](const KRNSIMD& k, const T* x, T* out, unsigned n) {
        std::copy(x, x + n, out);
        k.vClr(out, n);
    };
    // Three times the smallest denormal, still far below the normal range. Taking abs or neg by
    // arithmetic under DAZ or FTZ would turn it into a zero; changing only the sign bit keeps it.
    // Its reciprocal is beyond the largest value, so that row expects an infinity.
    const T denormal = std::numeric_limits<T>::denorm_min() * 3;
    const Case<T> cases[] = {
        {"abs of -0", abs, -T(0), T(0)},
        {"abs of -infinity", abs, -inf<T>(), inf<T>()},
        {"abs keeps a NaN payload", abs, -nan<T>(0x45), nan<T>(0x45)},
        {"abs of a denormal with DAZ and FTZ", abs, -denormal, denormal, true},
        {"neg of +0", neg, T(0), -T(0)},
        {"neg of -0", neg, -T(0), T(0)},
        {"neg keeps a NaN payload", neg, nan<T>(0x123), -nan<T>(0x123)},
        {"neg of a denormal with DAZ and FTZ", neg, denormal, -denormal, true},
        {"reciprocal of +0", rec, T(0), inf<T>()},
        {"reciprocal of -0", rec, -T(0), -inf<T>()},
        {"reciprocal of +infinity", rec, inf<T>(), T(0)},
        {"reciprocal of -infinity", rec, -inf<T>(), -T(0)},
        {"reciprocal of a denormal with DAZ", rec, -denormal, -inf<T>(), true},
        {"reciprocal of a NaN", rec, nan<T>(0x11), std::numeric_limits<T>::quiet_NaN()},
        {"0 / 0", zeroByX, T(0), std::numeric_limits<T>::quiet_NaN()},
        {"clearing -0", clear, -T(0), T(0)},
        {"clearing a NaN", clear, nan<T>(0x7), T(0)},
    };
    for (const Case<T>& c : cases)
    {
        SCOPED_TRACE(c.what);
        expectEverywhere(c.call, c.in, c.expected, c.flushing);
    }
}

// Division is the correctly rounded quotient: never a product with a rounded reciprocal.
TYPED_TEST(WorkedValues, DivisionIsCorrectlyRounded)
{
    using T = TypeParam;
    // Named copies, not structured bindings: clang 14 cannot capture a binding in a lambda.
    for (const auto& pair : {std::pair{T(5), T(3)}, std::pair{T(9), T(10)}, std::pair{T(1), T(49)}})
    {
        const T a = pair.first;
        const T b = pair.second;
        // The expected quotient is divided in long double and then narrowed to T, so no reciprocal
        // takes part in it.
        const T quotient = static_cast<T>(static_cast<long double>(a) / static_cast<long double>(b));
        // The same quotient is asked of all three forms: array by scalar, scalar by array and,
        // last, array by array. The input is whichever operand comes as an array, hence a here and
        // b in the next call.
        expectEverywhere([b](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.vsDiv(x, b, out, n); }, a, quotient);
        expectEverywhere([a](const KRNSIMD& k, const T* x, T* out, unsigned n) { k.svDiv(a, x, out, n); }, b, quotient);
        expectEverywhere(
            [b](const KRNSIMD& k, const T* x, T* out, unsigned n) {
                std::vector<T> divisors(n, b);
                k.vDiv(x, divisors.data(), out, n);
            },
            a, quotient);
    }
}

TEST(WorkedValues, FloatQuotientsDifferFromProductsWithTheReciprocal)
{
    // 5/3 and 9/10 in float lie one unit in the last place below 5·(1/3) and 9·(1/10).
    for (const auto& pair : {std::pair{5.0f, 3.0f}, std::pair{9.0f, 10.0f}})
    {
        const float a = pair.first;
        const float b = pair.second;
        // Two roundings: 1/3 rounds up in float, and five times that rounds up again to about
        // 1.6666667, while the quotient 5/3 rounds down to about 1.6666666. Stepping once towards
        // zero from the product therefore gives the expected value.
        const float viaReciprocal = a * (1.0f / b);
        expectEverywhere([b](const KRNSIMD& k, const float* x, float* out, unsigned n) { k.vsDiv(x, b, out, n); }, a,
                         std::nextafter(viaReciprocal, 0.0f));
    }
}

// vRec and svDiv(1, x) both give the correctly rounded 1 / x, specials included.
TYPED_TEST(WorkedValues, ReciprocalsAreCorrectlyRounded)
{
    using T = TypeParam;
    krn_test::ValueSource<T> source(5, krn_test::Spread::full);
    for (int i = 0; i < 40; ++i)
    {
        const T x = source.next();
        // A NaN input is set apart because T(1) / x could hand on that NaN's own sign and payload.
        const T reciprocal = std::isnan(x) ? std::numeric_limits<T>::quiet_NaN() : T(1) / x;
        expectEverywhere([](const KRNSIMD& k, const T* in, T* out, unsigned n) { k.vRec(in, out, n); }, x, reciprocal);
        expectEverywhere([](const KRNSIMD& k, const T* in, T* out, unsigned n) { k.svDiv(T(1), in, out, n); }, x,
                         reciprocal);
    }
}

TEST(WorkedValues, SubtractionTakesTheSecondArrayFromTheFirst)
{
    expectEverywhere(
        [](const KRNSIMD& k, const float* a, float* out, unsigned n) {
            // Sized by n at each call, since expectEverywhere chooses the length. With 5 and 3 a
            // reversed subtraction would show as -2.
            const std::vector<float> b(n, 3.0f);
            k.vSub(a, b.data(), out, n);
        },
        5.0f, 2.0f);
}

TEST(WorkedValues, IntegersWrapAround)
{
    // The inner lambda captures s by value because it outlives the outer call that received it.
    const auto add = [](int s) {
        return [s](const KRNSIMD& k, const int* x, int* out, unsigned n) { k.vsAdd(x, s, out, n); };
    };
    const auto mul = [](int s) {
        return [s](const KRNSIMD& k, const int* x, int* out, unsigned n) { k.vsMul(x, s, out, n); };
    };
    expectEverywhere(add(1), INT_MAX, INT_MIN);
    // INT_MIN + 2 - 5 is three below INT_MIN, which wraps to INT_MAX - 2.
    expectEverywhere(add(-5), INT_MIN + 2, INT_MAX - 2);
    expectEverywhere(add(-7), 3, -4);
    // 2^16 · 2^16 = 2^32, whose low 32 bits are all zero.
    expectEverywhere(mul(65536), 65536, 0);
    // The true product is 2^31, one more than INT_MAX, and wraps back to INT_MIN.
    expectEverywhere(mul(-1), INT_MIN, INT_MIN);
    expectEverywhere(mul(-3), 5, -15);
    expectEverywhere(mul(3), 0x55555556, 2); // 0x1_0000_0002 keeps its low 32 bits
}

// out = truncate(T(a) · b): toward zero, with NaN, infinities and products outside int giving
// INT_MIN; a float product rounds its int first.
TEST(WorkedValues, IntegerTimesRealTruncatesAndSaturatesToIntMin)
{
    const auto byFloat = [](float b) {
        return [b](const KRNSIMD& k, const int* a, int* out, unsigned n) {
            const std::vector<float> reals(n, b);
            k.vMul(a, reals.data(), out, n);
        };
    };
    const auto byDouble = [](double b) {
        return [b](const KRNSIMD& k, const int* a, int* out, unsigned n) {
            const std::vector<double> reals(n, b);
            k.vMul(a, reals.data(), out, n);
        };
    };
    // 16777217 is 2^24 + 1, which needs 25 significant bits: float rounds it to 2^24, whereas
    // double holds it exactly.
    expectEverywhere(byFloat(1.0f), 16777217, 16777216);
    expectEverywhere(byDouble(1.0), 16777217, 16777217);
    // Rounding to nearest would give 4 and -4 in these rows, and rounding down would give -4 for
    // the negative one.
    expectEverywhere(byFloat(0.399f), 10, 3);   // 3.99
    expectEverywhere(byFloat(-0.399f), 10, -3); // -3.99
    expectEverywhere(byDouble(0.399), 10, 3);
    expectEverywhere(byDouble(-0.399), 10, -3);
    expectEverywhere(byFloat(65536.0f), 32768, INT_MIN); // exactly 2^31
    expectEverywhere(byDouble(65536.0), 32768, INT_MIN);
    expectEverywhere(byDouble(-65536.0), 32768, INT_MIN); // exactly -2^31, in range
    // The product lies above INT_MAX but below 2^31, so truncation still brings it into range.
    expectEverywhere(byDouble(2147483647.9), 1, 2147483647);
    expectEverywhere(byFloat(std::numeric_limits<float>::quiet_NaN()), 7, INT_MIN);
    expectEverywhere(byDouble(-inf<double>()), 7, INT_MIN);
    expectEverywhere(byFloat(inf<float>()), 0, INT_MIN); // 0 · infinity is NaN
}

// Exchanging within one array: the result is that of exchanging one pair at a time upwards.
TYPED_TEST(WorkedValues, SwapInsideOneWindow)
{
    using T = TypeParam;
    // The kernels are called directly here because both arguments must point into one array.
    for (const Kernels& k : runnableKernels())
    {
        SCOPED_TRACE(k.variant.name);
        // Upwards, the 1 is carried along: 2 1 3 4, then 2 3 1 4, then 2 3 4 1. Loading a whole
        // block from both sides before storing would lose this chain.
        T pqrs[] = {T(1), T(2), T(3), T(4)};
        k.kernels->vSwap(pqrs, pqrs + 1, 3);
        EXPECT_EQ((std::vector<T>(pqrs, pqrs + 4)), (std::vector<T>{T(2), T(3), T(4), T(1)}));

        // Distance 0 exchanges each element with itself and must change nothing.
        for (unsigned int distance : {0u, 1u, 5u, 20u})
        {
            // The exchanges reach index 119 at most, so the elements after it show any write past
            // the end. All values differ, so a misplaced one is noticed.
            std::vector<T> values(200), expected;
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = static_cast<T>(i);
            expected = values;
            for (unsigned int i = 0; i < 100; ++i)
                std::swap(expected[i], expected[i + distance]);
            k.kernels->vSwap(values.data(), values.data() + distance, 100);
            EXPECT_EQ(values, expected) << "distance " << distance;
        }
    }
}
} // namespace

}  // namespace kernel_worked_value_tests
