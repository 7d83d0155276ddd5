// Every element-wise operation of the reference kernels over the counts around its block
// size and every misalignment, against scalar models written here.
#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace elementwise_property_tests {

namespace
{
using krn_test::ElementwiseOp;
using krn_test::formulaOp;
using krn_test::scalarAs;

// The common type for a kernel call: p lists the arrays, inputs before outputs where they are
// separate, and n is the element count. Wrapping the generic lambdas in it fixes their argument
// types.
template <typename T>
using Call = std::function<void(const KRNSIMD&, T* const*, unsigned int)>;

// The operations' float and double forms, with their blocks B in elements.
template <typename T>
std::vector<ElementwiseOp<T>> elementwiseOps()
{
    // A 16-byte register holds 4 floats or 2 doubles, so r1, r2 and r4 are 4, 8 and 16 for float
    // and 2, 4 and 8 for double. Some rows choose by type: vsAdd has blocks of 8 elements in both.
    constexpr int r1 = 16 / sizeof(T), r2 = 2 * r1, r4 = 4 * r1; // one, two and four registers
    // Neither 0.7071 nor 1/3 is exact in binary, so a changed order of steps, or a reciprocal in
    // place of a division, can show in the last bits.
    const T s1 = T(0.7071), s2 = T(-1.25), three = T(3);
    const auto sum = [](auto a, auto b) { return a + b; };
    const auto product = [](auto a, auto b) { return a * b; };
    const auto square = [](auto x) { return x * x; };
    using V = std::vector<ElementwiseOp<T>>;
    // Parentheses in the formulas fix the order in which steps round. The in-place rows name an
    // input as the result: index 1 for vAdd and vMul, 0 for vSq. vCrossfade carries two formulas,
    // the first for whole blocks and the second for the tail, because the two round differently.
    V ops = {
        formulaOp<T, 2>("vAdd", r1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vAdd(p[0], p[1], p[2], n); }),
                        sum),
        formulaOp<T, 2>("vAdd in place", r1, 1,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vAdd(p[0], p[1], n); }), sum),
        formulaOp<T, 2>("vSub", r1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vSub(p[0], p[1], p[2], n); }),
                        [](auto a, auto b) { return a - b; }),
        formulaOp<T, 2>("vMul", r1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vMul(p[0], p[1], p[2], n); }),
                        product),
        formulaOp<T, 2>("vMul in place", r1, 1,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vMul(p[0], p[1], n); }), product),
        formulaOp<T, 2>("vDiv", r1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vDiv(p[0], p[1], p[2], n); }),
                        [](auto a, auto b) { return a / b; }),
        formulaOp<T, 1>("vSq", r1, 1, Call<T>([](auto& k, T* const* p, unsigned n) { k.vSq(p[0], p[1], n); }), square),
        formulaOp<T, 1>("vSq in place", r1, 0, Call<T>([](auto& k, T* const* p, unsigned n) { k.vSq(p[0], n); }),
                        square),
        formulaOp<T, 1>("vRec", r1, 1, Call<T>([](auto& k, T* const* p, unsigned n) { k.vRec(p[0], p[1], n); }),
                        [](auto x) { return scalarAs<decltype(x)>(T(1)) / x; }),
        formulaOp<T, 1>("vsAdd", sizeof(T) == 4 ? r2 : r4, 1,
                        Call<T>([s1](auto& k, T* const* p, unsigned n) { k.vsAdd(p[0], s1, p[1], n); }),
                        [s1](auto x) { return x + scalarAs<decltype(x)>(s1); }),
        formulaOp<T, 1>("vsMul", r4, 1, Call<T>([s1](auto& k, T* const* p, unsigned n) { k.vsMul(p[0], s1, p[1], n); }),
                        [s1](auto x) { return x * scalarAs<decltype(x)>(s1); }),
        formulaOp<T, 1>("vsDiv", r1, 1,
                        Call<T>([three](auto& k, T* const* p, unsigned n) { k.vsDiv(p[0], three, p[1], n); }),
                        [three](auto x) { return x / scalarAs<decltype(x)>(three); }),
        formulaOp<T, 1>("svDiv", r1, 1, Call<T>([s2](auto& k, T* const* p, unsigned n) { k.svDiv(s2, p[0], p[1], n); }),
                        [s2](auto x) { return scalarAs<decltype(x)>(s2) / x; }),
        formulaOp<T, 1>("vsMulsAdd", r1, 1,
                        Call<T>([=](auto& k, T* const* p, unsigned n) { k.vsMulsAdd(p[0], s1, s2, p[1], n); }),
                        [=](auto x) { return (x * scalarAs<decltype(x)>(s1)) + scalarAs<decltype(x)>(s2); }),
        formulaOp<T, 3>("vMulAdd", r1, 3,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vMulAdd(p[0], p[1], p[2], p[3], n); }),
                        [](auto a, auto b, auto c) { return (a * b) + c; }),
        formulaOp<T, 3>("vAddMul", r1, 3,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vAddMul(p[0], p[1], p[2], p[3], n); }),
                        [](auto a, auto b, auto c) { return (a + b) * c; }),
        formulaOp<T, 3>("vSubMul", r2, 3,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vSubMul(p[0], p[1], p[2], p[3], n); }),
                        [](auto a, auto b, auto c) { return (a - b) * c; }),
        formulaOp<T, 3>("vMulMul", r2, 3,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vMulMul(p[0], p[1], p[2], p[3], n); }),
                        [](auto a, auto b, auto c) { return (a * b) * c; }),
        formulaOp<T, 2>("vsMulAdd", sizeof(T) == 4 ? r2 : r1, 2,
                        Call<T>([s1](auto& k, T* const* p, unsigned n) { k.vsMulAdd(p[0], s1, p[1], p[2], n); }),
                        [s1](auto a, auto b) { return (a * scalarAs<decltype(a)>(s1)) + b; }),
        formulaOp<T, 2>("vSubsMul", r1, 2,
                        Call<T>([s2](auto& k, T* const* p, unsigned n) { k.vSubsMul(p[0], p[1], s2, p[2], n); }),
                        [s2](auto a, auto b) { return (a - b) * scalarAs<decltype(a)>(s2); }),
        formulaOp<T, 4>("vMulMulAdd", r1, 4, Call<T>([](auto& k, T* const* p, unsigned n) {
                            // Four inputs and the result in p[4]. Inputs 2, 3, 4, 5 give 6 + 20 =
                            // 26.
                            k.vMulMulAdd(p[0], p[1], p[2], p[3], p[4], n);
                        }),
                        [](auto a, auto b, auto c, auto d) { return (a * b) + (c * d); }),
        formulaOp<T, 2>(
            "vsMulsMulAdd", r1, 2,
            Call<T>([=](auto& k, T* const* p, unsigned n) { k.vsMulsMulAdd(p[0], s1, p[1], s2, p[2], n); }),
            [=](auto a, auto b) { return (a * scalarAs<decltype(a)>(s1)) + (b * scalarAs<decltype(a)>(s2)); }),
        formulaOp<T, 3>(
            "vCrossfade", r2, 3,
            Call<T>([](auto& k, T* const* p, unsigned n) { k.vCrossfade(p[0], p[1], p[2], p[3], n); }),
            [](auto a, auto b, auto x) { return ((a * x) + b) - (b * x); },
            [](auto a, auto b, auto x) { return ((a * x) - (b * x)) + b; }),
        formulaOp<T, 3>("vMulSub", r1, 3,
                        Call<T>([](auto& k, T* const* p, unsigned n) { k.vMulSub(p[0], p[1], p[2], p[3], n); }),
                        [](auto a, auto b, auto c) { return (a * b) - c; }),
        formulaOp<T, 4>("vMulMulSub", r1, 4, Call<T>([](auto& k, T* const* p, unsigned n) {
                            // The second product is subtracted from the first: 2, 3, 4, 5 give 6 -
                            // 20 = -14.
                            k.vMulMulSub(p[0], p[1], p[2], p[3], p[4], n);
                        }),
                        [](auto a, auto b, auto c, auto d) { return (a * b) - (c * d); }),
    };

    // Operations that only move bits, and those with two outputs.
    const T fillValue = krn_test::ValueSource<T>::quietNaN(0x2A);
    // These rows are filled in directly: the name, the number of arrays, the block, the call and a
    // model among them. The model reads old values from v and writes to r just the arrays the
    // kernel changes, under the same indices as in p.
    const V bitOps = {
        {"vAbs",
         2,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vAbs(p[0], p[1], n); },
         [](const T* v, T* r, bool) { r[1] = std::fabs(v[0]); },
         {}},
        {"vNeg",
         2,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vNeg(p[0], p[1], n); },
         [](const T* v, T* r, bool) { r[1] = -v[0]; },
         {}},
        {"vCopySign",
         3,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vCopySign(p[0], p[1], p[2], n); },
         [](const T* v, T* r, bool) { r[2] = std::copysign(v[0], v[1]); },
         {}},
        {"vFill",
         1,
         r1,
         -1,
         [fillValue](auto& k, T* const* p, unsigned n) { k.vFill(p[0], fillValue, n); },
         [fillValue](const T*, T* r, bool) { r[0] = fillValue; },
         {}},
        {"vClr",
         1,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vClr(p[0], n); },
         [](const T*, T* r, bool) { r[0] = T(0); },
         {}},
        {"vSwap",
         2,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vSwap(p[0], p[1], n); },
         [](const T* v, T* r, bool) {
             // Both old values come from v, so writing r[0] first does not disturb r[1]; v and r
             // must therefore be separate storage.
             r[0] = v[1];
             r[1] = v[0];
         },
         {}},
        {"vMidSide",
         4,
         r2,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vMidSide(p[0], p[1], p[2], p[3], n, false); },
         [](const T* v, T* r, bool) {
             // Side is the first input minus the second, so swapping the inputs would flip its
             // sign: 3 and 1 give mid 4 and side 2.
             r[2] = v[0] + v[1];
             r[3] = v[0] - v[1];
         },
         {}},
        {"vMidSide halved",
         4,
         r2,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vMidSide(p[0], p[1], p[2], p[3], n, true); },
         [](const T* v, T* r, bool) {
             // Halving follows the addition, so a sum that overflows to infinity stays infinite
             // even where the true mean would fit.
             r[2] = (v[0] + v[1]) * T(0.5);
             r[3] = (v[0] - v[1]) * T(0.5);
         },
         {}},
    };
    // Appending keeps the formula rows at the front, and a row's position decides the seed it gets
    // in checkAll.
    ops.insert(ops.end(), bitOps.begin(), bitOps.end());
    return ops;
}

// Runs each row of the table through the shared checker with one kernel object.
template <typename T>
void checkAll()
{
    const KRNSSE41 kernel;
    // Seeds count up from 1 in table order, so a run repeats exactly, but inserting a row changes
    // the data of the rows after it.
    std::uint32_t seed = 1;
    for (const auto& op : elementwiseOps<T>())
        krn_test::checkElementwise(kernel, op, seed++);
}

TEST(ElementwiseProperties, Float)
{
    checkAll<float>();
}
TEST(ElementwiseProperties, Double)
{
    checkAll<double>();
}

// Keeps the low 32 bits of v and reads them as a signed int, as wrapping int arithmetic does.
// INT_MIN - 123457 is -2147607105 and comes back as 2147360191.
int wrapped(long long v)
{
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

// Compares the int forms with models that compute in long long, where no sum or product of two
// ints can overflow, and then wrap the result.
TEST(ElementwiseProperties, IntegerScalarForms)
{
    const KRNSSE41 kernel;
    // Large enough that products wrap early: 17395 * s is -2147534515, already below INT_MIN. The
    // models name s without capturing it, which works because it is a const int with a constant
    // initializer.
    const int s = -123457;
    // A block here is 16 ints, four registers of four.
    const std::vector<ElementwiseOp<int>> ops = {
        {"vsAdd int",
         2,
         16,
         -1,
         [s](auto& k, int* const* p, unsigned n) { k.vsAdd(p[0], s, p[1], n); },
         [](const int* v, int* r, bool) { r[1] = wrapped(static_cast<long long>(v[0]) + s); },
         {}},
        {"vsMul int",
         2,
         16,
         -1,
         [s](auto& k, int* const* p, unsigned n) { k.vsMul(p[0], s, p[1], n); },
         [](const int* v, int* r, bool) { r[1] = wrapped(static_cast<long long>(v[0]) * s); },
         {}},
    };
    for (const auto& op : ops)
        krn_test::checkElementwise(kernel, op, 77);
}

// The int array times a real array: a converted to T, multiplied in T, truncated toward zero;
// NaN and products outside int give INT_MIN.
template <typename T>
void checkIntByReal()
{
    // The counts cover an empty call, a single element and two lengths that are not multiples of
    // four.
    const KRNSSE41 kernel;
    for (unsigned int n : {0u, 1u, 7u, 33u})
        for (unsigned int offset = 0; offset < 4; ++offset)
        {
            // The output's offset is one further round than the inputs', so a and out never share
            // one: input offset 3 pairs with output offset 0.
            krn_test::GuardedArray<int> a(n, offset), out(n, (offset + 1) % 4);
            krn_test::GuardedArray<T> b(n, offset);
            // Seeds depend on n alone, so every offset of a given count sees the same values.
            krn_test::ValueSource<int> ints(n + 3);
            krn_test::ValueSource<T> reals(n + 5);
            for (unsigned int i = 0; i < n; ++i)
            {
                // Dividing every second int by 4096 brings it within 524288 of zero, so more of
                // the products fit in int and the truncation is exercised as well as the overflow.
                a[i] = ints.next() / (i % 2 == 0 ? 1 : 4096);
                b[i] = reals.next();
            }
            kernel.vMul(a.data(), b.data(), out.data(), n);
            for (unsigned int i = 0; i < n; ++i)
            {
                // The conversion and the multiplication both round in T. Only the finished product
                // is widened, so long double adds no precision to the model.
                const long double product = static_cast<long double>(static_cast<T>(a[i]) * b[i]);
                // The bounds are tested before truncation: -2147483648.5 still truncates to
                // INT_MIN, and 2147483647.5 to INT_MAX. A NaN fails both comparisons and so takes
                // the INT_MIN branch.
                const int expected = (product > -2147483649.0L && product < 2147483648.0L)
                                         ? static_cast<int>(std::trunc(product))
                                         : INT_MIN;
                // A mismatch returns from this helper only, so the caller still goes on to the
                // next element type.
                ASSERT_EQ(out[i], expected) << "a " << a[i] << " b " << b[i];
            }
            // The inputs' guards are checked too, and for n = 0 this is the only check made.
            EXPECT_TRUE(a.guardsIntact() && b.guardsIntact() && out.guardsIntact());
        }
}

// Float rounds ints beyond 2^24 before multiplying, while double holds each one exactly, so the
// two runs cover both kinds of conversion.
TEST(ElementwiseProperties, IntTimesReal)
{
    checkIntByReal<float>();
    checkIntByReal<double>();
}
} // namespace

}  // namespace elementwise_property_tests
