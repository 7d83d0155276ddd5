// Worked values of the multiply-add family, the crossfade and the mid/side pair in every variant
// this processor runs: fused against separately rounded results, the crossfade's main part
// against its tail, overflow before a later step, and the forward order of the plain loops.
#include "vector/tests/WorkedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace multiply_add_worked_value_tests {

namespace
{
using krn_test::describe;
using krn_test::expectEverywhere;
using krn_test::inf;
using krn_test::runnableKernels;
using krn_test::Variant;
using krn_test::VariantKernels;

template <typename T>
class MultiplyAddWorkedValues : public ::testing::Test
{
};
TYPED_TEST_SUITE(MultiplyAddWorkedValues, krn_test::RealTypes);

template <typename T>
using Call = krn_test::ElementCall<T>;

template <typename T>
struct FusionCase
{
    const char* what;
    Call<T> call;
    T separately; // KRNSSE41 and KRNAVX: the product rounded, then the sum
    T fused;      // the variants with FMA3
};

// q = 1 + 2^-k with q² = 1 + 2^-(k-1) + 2^-2k, whose last term is lost when q² is rounded on
// its own (k = 12 for float and 27 for double): q·q - rnd(q·q) = 2^-2k.
template <typename T>
constexpr int kHalfPrecision = sizeof(T) == 4 ? 12 : 27;

TYPED_TEST(MultiplyAddWorkedValues, FusedStepsKeepTheRoundingErrorOfTheProduct)
{
    using T = TypeParam;
    constexpr int k = kHalfPrecision<T>;
    const T q = T(1) + std::ldexp(T(1), -k);
    const T rounded = T(1) + std::ldexp(T(1), 1 - k); // rnd(q·q)
    const T error = std::ldexp(T(1), -2 * k);
    // Each call fills every array but the input (q everywhere) with one value.
    const auto filled = [](T v, unsigned int n) { return std::vector<T>(n, v); };
    const FusionCase<T> cases[] = {
        {"vMulAdd(q, q, -rnd(q·q))",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vMulAdd(x, x, filled(-rounded, n).data(), out, n);
         },
         0, error},
        {"vMulSub(q, q, rnd(q·q))",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vMulSub(x, x, filled(rounded, n).data(), out, n);
         },
         0, error},
        {"vMulMulSub(q, q, q, q)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) { kr.vMulMulSub(x, x, x, x, out, n); }, 0, error},
        {"vMulMulAdd(q, q, q, -q)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vMulMulAdd(x, x, x, filled(-q, n).data(), out, n);
         },
         0, error},
        // The first product is the fused one: the pairs are not interchangeable.
        {"vMulMulAdd(q, q, -rnd(q·q), 1)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vMulMulAdd(x, x, filled(-rounded, n).data(), filled(1, n).data(), out, n);
         },
         0, error},
        {"vMulMulAdd(-rnd(q·q), 1, q, q)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vMulMulAdd(filled(-rounded, n).data(), filled(1, n).data(), x, x, out, n);
         },
         0, 0},
        {"vsMulAdd(q, q, -rnd(q·q))",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vsMulAdd(x, q, filled(-rounded, n).data(), out, n);
         },
         0, error},
        {"vsMulsAdd(q, q, -rnd(q·q))",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) { kr.vsMulsAdd(x, q, -rounded, out, n); }, 0, error},
        {"vsMulsMulAdd(q, q, q, -q)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) { kr.vsMulsMulAdd(x, q, x, -q, out, n); }, 0, error},
        {"vsMulsMulAdd(q, q, -rnd(q·q), 1)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vsMulsMulAdd(x, q, filled(-rounded, n).data(), 1, out, n);
         },
         0, error},
        {"vsMulsMulAdd(-rnd(q·q), 1, q, q)",
         [&](const KRNSIMD& kr, const T* x, T* out, unsigned n) {
             kr.vsMulsMulAdd(filled(-rounded, n).data(), 1, x, q, out, n);
         },
         0, 0},
    };
    for (const FusionCase<T>& c : cases)
    {
        SCOPED_TRACE(c.what);
        expectEverywhere<T, T>(c.call, q, std::function<T(const Variant&)>([&c](const Variant& v) {
                                   return v.fma ? c.fused : c.separately;
                               }));
    }
}

TEST(MultiplyAddWorkedValues, TheRoundingErrorOfAProductOfTwoDoubles)
{
    // a = b = 1 + 2^-30: a·b - rnd(a·b) = 2^-60.
    const double a = 1 + std::ldexp(1.0, -30);
    expectEverywhere<double, double>(
        [](const KRNSIMD& k, const double* x, double* out, unsigned n) { k.vMulMulSub(x, x, x, x, out, n); }, a,
        std::function<double(const Variant&)>([](const Variant& v) { return v.fma ? std::ldexp(1.0, -60) : 0.0; }));
}

// The steps that no variant fuses round in their order: a sum or a first product beyond the
// largest value stays infinite, whatever the later factor.
TYPED_TEST(MultiplyAddWorkedValues, AnOverflowingFirstStepStaysInfinite)
{
    using T = TypeParam;
    const T big = std::numeric_limits<T>::max();
    const T huge = sizeof(T) == 4 ? T(1e30) : T(1e300);
    const T half = T(0.5);
    expectEverywhere([huge](const KRNSIMD& k, const T* x, T* out,
                            unsigned n) { k.vMulMul(x, x, std::vector<T>(n, T(1) / huge).data(), out, n); },
                     huge, inf<T>());
    expectEverywhere([half](const KRNSIMD& k, const T* x, T* out,
                            unsigned n) { k.vAddMul(x, x, std::vector<T>(n, half).data(), out, n); },
                     big, inf<T>());
    expectEverywhere(
        [half, big](const KRNSIMD& k, const T* x, T* out, unsigned n) {
            k.vSubMul(x, std::vector<T>(n, -big).data(), std::vector<T>(n, half).data(), out, n);
        },
        big, inf<T>());
    expectEverywhere([half, big](const KRNSIMD& k, const T* x, T* out,
                                 unsigned n) { k.vSubsMul(x, std::vector<T>(n, -big).data(), half, out, n); },
                     big, inf<T>());
}

// The sum and difference, halved after their rounding: an overflowing sum stays infinite.
TYPED_TEST(MultiplyAddWorkedValues, MidSidePairs)
{
    using T = TypeParam;
    const T big = std::numeric_limits<T>::max();
    struct Case
    {
        T a, b;
        bool halve;
        T sum, difference;
    };
    const Case cases[] = {
        {1, T(0.5), true, T(0.75), T(0.25)},  {1, T(0.5), false, T(1.5), T(0.5)},
        {T(0.75), T(0.25), false, 1, T(0.5)}, // back from mid and side
        {big, big, true, inf<T>(), 0},        {big, -big, false, 0, inf<T>()},
    };
    for (const Case& c : cases)
        for (bool sumOut : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << "a " << c.a << " b " << c.b << " halve " << c.halve);
            expectEverywhere(
                [&c, sumOut](const KRNSIMD& k, const T* a, T* out, unsigned n) {
                    std::vector<T> b(n, c.b), other(n);
                    k.vMidSide(a, b.data(), sumOut ? out : other.data(), sumOut ? other.data() : out, n, c.halve);
                },
                c.a, sumOut ? c.sum : c.difference);
        }
}

// Left and right turned into mid and side in place, the outputs over the inputs in either order.
TYPED_TEST(MultiplyAddWorkedValues, MidSideInPlace)
{
    using T = TypeParam;
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : {1u, 7u, 67u})
        {
            SCOPED_TRACE(::testing::Message() << k.variant.name << " n " << n);
            std::vector<T> left(n), right(n);
            for (unsigned int i = 0; i < n; ++i)
            {
                left[i] = T(i) + T(0.5);
                right[i] = T(3) - T(i);
            }
            std::vector<T> a = left, b = right;
            k.kernels->vMidSide(a.data(), b.data(), a.data(), b.data(), n, true);
            std::vector<T> c = left, d = right;
            k.kernels->vMidSide(c.data(), d.data(), d.data(), c.data(), n, true);
            for (unsigned int i = 0; i < n; ++i)
            {
                const T mid = (left[i] + right[i]) / 2, side = (left[i] - right[i]) / 2;
                ASSERT_EQ(a[i], mid) << i;
                ASSERT_EQ(b[i], side) << i;
                ASSERT_EQ(d[i], mid) << i;
                ASSERT_EQ(c[i], side) << i;
            }
        }
}

// Elements before the main loop's last whole step take the main-part formula (a·x + b) - b·x,
// the others the tail's b + (a·x - b·x). The step is two registers: 8 floats or 4 doubles in
// the reference, 16 or 8 in every wide variant.
TYPED_TEST(MultiplyAddWorkedValues, CrossfadeMainPartAndTailRoundDifferently)
{
    using T = TypeParam;
    const bool single = sizeof(T) == 4;
    struct Case
    {
        T a, b, x;
        T main, tail;
    };
    const T allWhole = T(2) / std::numeric_limits<T>::epsilon(); // 2^24 or 2^53: 1 + b rounds to b
    const Case cases[] = {
        {1, allWhole, 1, 0, 1},
        {T(0.25), 1, T(0.1), single ? T(0.92499995f) : T(0.9249999999999999), single ? T(0.92500001f) : T(0.925)},
    };
    for (const VariantKernels& k : runnableKernels())
    {
        const unsigned int step = (k.variant.alignment == 16 ? 32 : 64) / sizeof(T);
        for (const Case& c : cases)
            for (unsigned int n : {step / 2 + 1, step + 1, 2 * step + 3})
            {
                SCOPED_TRACE(::testing::Message() << k.variant.name << " a " << c.a << " b " << c.b << " n " << n);
                std::vector<T> a(n, c.a), b(n, c.b), x(n, c.x);
                k.kernels->vCrossfade(a.data(), b.data(), x.data(), a.data(), n); // in place over a
                for (unsigned int i = 0; i < n; ++i)
                    ASSERT_EQ(a[i], i < n / step * step ? c.main : c.tail) << "element " << i;
            }
    }
}

TYPED_TEST(MultiplyAddWorkedValues, CrossfadeEnds)
{
    using T = TypeParam;
    const auto fade = [](T a, T b) {
        return [a, b](const KRNSIMD& k, const T* x, T* out, unsigned n) {
            k.vCrossfade(std::vector<T>(n, a).data(), std::vector<T>(n, b).data(), x, out, n);
        };
    };
    const T nanT = std::numeric_limits<T>::quiet_NaN();
    expectEverywhere(fade(T(0.3), T(-0.7)), T(0), T(-0.7)); // x = 0 gives b
    expectEverywhere(fade(T(1e20), T(3)), T(0), T(3));
    expectEverywhere(fade(inf<T>(), T(3)), T(0), nanT); // infinity times 0
    expectEverywhere(fade(T(3), inf<T>()), T(0), nanT); // infinity minus infinity
    expectEverywhere(fade(T(3), inf<T>()), T(1), nanT);
    expectEverywhere(fade(T(0.5), T(0.25)), T(1), T(0.5)); // x = 1 gives a where nothing rounds
}

// The plain loops give the forward element loop's result whatever the overlap: an output that
// starts inside an input reads what earlier elements wrote.
TYPED_TEST(MultiplyAddWorkedValues, PlainLoopsRunForwardOverOverlappingArrays)
{
    using T = TypeParam;
    constexpr unsigned int n = 100, margin = 40;
    for (const VariantKernels& k : runnableKernels())
        for (int distance : {-20, -5, -1, 0, 1, 5, 20})
            for (bool fourInputs : {false, true})
            {
                SCOPED_TRACE(::testing::Message() << k.variant.name << " output at " << distance
                                                  << (fourInputs ? " vMulMulSub" : " vMulSub"));
                std::vector<T> memory(n + 2 * margin), ones(n, 1);
                for (std::size_t i = 0; i < memory.size(); ++i)
                    memory[i] = T(i % 7);
                std::vector<T> expected = memory;
                T* a = memory.data() + margin;
                T* out = a + distance;
                // Every value an integer below 2^24: fused or not, the same.
                T* e = expected.data() + margin;
                for (unsigned int i = 0; i < n; ++i)
                    e[distance + static_cast<int>(i)] = e[i] * 1 - 1;
                if (fourInputs)
                    k.kernels->vMulMulSub(a, ones.data(), ones.data(), ones.data(), out, n);
                else
                    k.kernels->vMulSub(a, ones.data(), ones.data(), out, n);
                ASSERT_EQ(memory, expected);
            }
}
} // namespace

}  // namespace multiply_add_worked_value_tests
