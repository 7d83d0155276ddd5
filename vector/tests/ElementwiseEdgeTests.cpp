// Edge values of the element-wise reference kernels: rounding, conversions, signed zeros,
// NaN payloads, in-place and overlapping arrays, and the crossfade's two orders of steps.
#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <functional>
#include <limits>
#include <vector>

namespace elementwise_edge_tests {

namespace
{
// The rows below share this one kernel. Their lambdas reach it when the test calls them, not while
// the table is being built.
const KRNSSE41 kKernel;

using Bits = std::vector<std::uint64_t>;

// Widens the raw bytes of each element to 64 bits, so rows of float, double and int all compare as
// one type. Bits tell -0 from 0 and let a NaN equal itself, which == on the values does not.
template <typename T>
Bits bitsOf(const std::vector<T>& values)
{
    Bits bits;
    for (T v : values)
    {
        // A 4-byte element fills only half of b, so the other half must start at zero for equal
        // elements to give equal words.
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof(T));
        bits.push_back(b);
    }
    return bits;
}

template <typename T>
T nan(std::uint64_t payload)
{
    return krn_test::ValueSource<T>::quietNaN(payload);
}

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs a kernel in place on a copy of the values.
template <typename T, typename Kernel>
std::vector<T> run(std::vector<T> a, Kernel kernel)
{
    kernel(a.data(), static_cast<unsigned int>(a.size()));
    return a;
}

// One row of the table. The actual side is a function so that the kernel runs inside the test,
// while the expected bits are computed when the table is built.
struct EdgeCase
{
    const char* what;
    std::function<Bits()> actual;
    Bits expected;
};

// In the first row 5/3 rounds to 0x3FD55555, while 5 times the rounded reciprocal of 3 gives
// 0x3FD55556, so the last bit shows which way was taken. Five floats fill one 4-lane register and
// leave one over; three doubles do the same with two lanes.
const EdgeCase kEdgeCases[] = {
    // Division is the correctly rounded quotient, never a product with a reciprocal.
    {"float vsDiv by 3",
     [] { return bitsOf(run<float>({5, 5, 5, 5, 5}, [](float* x, unsigned n) { kKernel.vsDiv(x, 3.0f, x, n); })); },
     bitsOf(std::vector<float>(5, std::bit_cast<float>(0x3FD55555u)))},
    {"double vsDiv by 3",
     [] { return bitsOf(run<double>({5, 5, 5}, [](double* x, unsigned n) { kKernel.vsDiv(x, 3.0, x, n); })); },
     bitsOf(std::vector<double>(3, 0x1.aaaaaaaaaaaabp+0))},
    {"float vRec of signed zeros and infinities",
     [] { return bitsOf(run<float>({0.0f, -0.0f, kInfF, -kInfF, 4.0f}, [](float* x, unsigned n) { kKernel.vRec(x, x, n); })); },
     bitsOf(std::vector<float>{kInfF, -kInfF, 0.0f, -0.0f, 0.25f})},
    {"double svDiv with s = 1 is vRec",
     [] { return bitsOf(run<double>({0.0, -0.0, 3.0}, [](double* x, unsigned n) { kKernel.svDiv(1.0, x, x, n); })); },
     bitsOf(std::vector<double>{kInf, -kInf, 1.0 / 3.0})},
    // Sign operations move the sign bit and nothing else.
    {"float vNeg of zeros and NaN payloads",
     [] { return bitsOf(run<float>({0.0f, -0.0f, nan<float>(0x123), -nan<float>(0x45), 2.0f},
                                   [](float* x, unsigned n) { kKernel.vNeg(x, x, n); })); },
     bitsOf(std::vector<float>{-0.0f, 0.0f, -nan<float>(0x123), nan<float>(0x45), -2.0f})},
    {"double vAbs of zeros, infinities and NaN payloads",
     [] { return bitsOf(run<double>({-0.0, -kInf, -nan<double>(0x123), 1.5}, [](double* x, unsigned n) { kKernel.vAbs(x, x, n); })); },
     bitsOf(std::vector<double>{0.0, kInf, nan<double>(0x123), 1.5})},
    {"float vCopySign takes the sign bit of -0 and of a negative NaN",
     [] {
         // The magnitude comes from a and only the sign from b: -3 with 0.0f gives 3, and a NaN in
         // b never reaches the output.
         std::vector<float> a{3, 3, 3, -3, 3, 3}, b{-0.0f, -nan<float>(1), nan<float>(1), 0.0f, -1, 1}, out(6);
         kKernel.vCopySign(a.data(), b.data(), out.data(), 6);
         return bitsOf(out);
     },
     bitsOf(std::vector<float>{-3, -3, 3, 3, -3, 3})},
    {"double vFill copies -0 and NaN payloads bit for bit",
     [] {
         // The second fill starts 24 bytes after the first, so the two calls begin at different
         // positions within a 16-byte register.
         std::vector<double> x(5, 1.0);
         kKernel.vFill(x.data(), -0.0, 3);
         kKernel.vFill(x.data() + 3, nan<double>(0xBEEF), 2);
         return bitsOf(x);
     },
     bitsOf(std::vector<double>{-0.0, -0.0, -0.0, nan<double>(0xBEEF), nan<double>(0xBEEF)})},
    {"float vClr of 5 elements off the grid",
     [] {
         // The -1 at either end lies outside the cleared range and must survive.
         std::vector<float> x(7, -1.0f);
         kKernel.vClr(x.data() + 1, 5);
         return bitsOf(x);
     },
     bitsOf(std::vector<float>{-1, 0, 0, 0, 0, 0, -1})},
    // Integers wrap.
    {"int vsAdd and vsMul wrap",
     [] {
         // INT_MAX + 1 wraps to INT_MIN. 65536 * 65536 is 2^32, whose low 32 bits are 0, and
         // INT_MAX * 65536 keeps -65536.
         std::vector<int> x{INT_MAX, 65536, -1, INT_MIN}, sum(4), product(4);
         kKernel.vsAdd(x.data(), 1, sum.data(), 4);
         kKernel.vsMul(x.data(), 65536, product.data(), 4);
         sum.insert(sum.end(), product.begin(), product.end());
         return bitsOf(sum);
     },
     bitsOf(std::vector<int>{INT_MIN, 65537, 0, INT_MIN + 1, -65536, 0, -65536, 0})},
    // Int times real: a rounds to float first, the product truncates toward zero, and NaN or
    // a product outside int gives INT_MIN.
    {"int times float",
     [] {
         // 16777217 is 2^24 + 1, which float cannot hold, so it becomes 16777216. -2147483647
         // rounds to -2^31, so the last INT_MIN is a true product, unlike the two from 1e10 and
         // NaN.
         std::vector<int> a{16777217, 16777217, 16777217, -7, 7, -2147483647}, out(6);
         std::vector<float> b{1.0f, 1e10f, nan<float>(1), 0.5f, -0.99f, 1.0f};
         kKernel.vMul(a.data(), b.data(), out.data(), 6);
         return bitsOf(out);
     },
     bitsOf(std::vector<int>{16777216, INT_MIN, INT_MIN, -3, -6, INT_MIN})},
    {"int times double",
     [] {
         // A double holds every int exactly, so 16777217 and -2147483647 come through unchanged
         // here; the last two products lie outside int.
         std::vector<int> a{16777217, -2147483647, 3, 5}, out(4);
         std::vector<double> b{1.0, 1.0, -kInf, 2147483647.0};
         kKernel.vMul(a.data(), b.data(), out.data(), 4);
         return bitsOf(out);
     },
     bitsOf(std::vector<int>{16777217, -2147483647, INT_MIN, INT_MIN})},
    // In place and overlapping: forward element loops.
    {"double vMidSide in place, halved, 9 elements",
     [] {
         std::vector<double> l(9), r(9);
         for (int i = 0; i < 9; ++i)
         {
             l[i] = 1.0 + i;
             r[i] = 0.5 * i - 2.0;
         }
         // The outputs are the inputs, so both values of a pair must be read before either result
         // is stored. At i = 2 the pair 3, -1 becomes mid 1 and side 2.
         kKernel.vMidSide(l.data(), r.data(), l.data(), r.data(), 9, true);
         l.insert(l.end(), r.begin(), r.end());
         return bitsOf(l);
     },
     [] {
         // Expected values are rebuilt from the index and joined mid first, then side, to match
         // the order of the actual bits.
         std::vector<double> mid(9), side(9);
         for (int i = 0; i < 9; ++i)
         {
             mid[i] = ((1.0 + i) + (0.5 * i - 2.0)) * 0.5;
             side[i] = ((1.0 + i) - (0.5 * i - 2.0)) * 0.5;
         }
         mid.insert(mid.end(), side.begin(), side.end());
         return bitsOf(mid);
     }()},
    {"float vMulSub with out one element after a",
     [] {
         // Each result is the next element's input: 1 * 2 - 1 = 1 all the way along. Reading four
         // elements of a before storing would give 1, 3, 5, 7 instead.
         std::vector<float> buffer{1, 2, 3, 4, 5, 6}, b(5, 2.0f), c(5, 1.0f);
         kKernel.vMulSub(buffer.data(), b.data(), c.data(), buffer.data() + 1, 5);
         return bitsOf(buffer);
     },
     bitsOf(std::vector<float>{1, 1, 1, 1, 1, 1})},
    {"double vMulMulSub with out one element after a",
     [] {
         // Each step is x * 3 - 1 on the result before it: 1, 2, 5, 14, 41.
         std::vector<double> buffer{1, 2, 3, 4, 5}, b(4, 3.0), c(4, 1.0), d(4, 1.0);
         kKernel.vMulMulSub(buffer.data(), b.data(), c.data(), d.data(), buffer.data() + 1, 4);
         return bitsOf(buffer);
     },
     bitsOf(std::vector<double>{1, 2, 5, 14, 41})},
    {"float vSwap of two overlapping windows rotates",
     [] {
         // Swapping pair by pair carries the leading 1 along: {2, 1, 3, 4, 5}, then {2, 3, 1, 4,
         // 5}, until it ends last.
         std::vector<float> buffer{1, 2, 3, 4, 5};
         kKernel.vSwap(buffer.data(), buffer.data() + 1, 4);
         return bitsOf(buffer);
     },
     bitsOf(std::vector<float>{2, 3, 4, 5, 1})},
    {"double vSwap of an array with itself",
     [] { return bitsOf(run<double>({1, -0.0, 3, nan<double>(7)}, [](double* x, unsigned n) { kKernel.vSwap(x, x, n); })); },
     bitsOf(std::vector<double>{1, -0.0, 3, nan<double>(7)})},
    {"int times float with out one element after a",
     [] {
         std::vector<int> buffer{1, 2, 3, 4, 5};
         std::vector<float> b(4, 3.0f);
         kKernel.vMul(buffer.data(), b.data(), buffer.data() + 1, 4);
         return bitsOf(buffer);
     },
     bitsOf(std::vector<int>{1, 3, 9, 27, 81})},
    // The crossfade's vector part and tail round in different orders.
    {"float vCrossfade over 9 elements",
     [] {
         std::vector<float> a(9, 0.25f), b(9, 1.0f), x(9, 0.1f), out(9);
         kKernel.vCrossfade(a.data(), b.data(), x.data(), out.data(), 9);
         return bitsOf(out);
     },
     [] {
         // The first eight elements add b before subtracting b * x, so 1.025 is rounded above 1,
         // where floats lie twice as far apart as just below it. The ninth takes 0.025 - 0.1 first
         // and rounds near 0.925 only once, ending one bit higher.
         std::vector<float> expected(9, std::bit_cast<float>(0x3F6CCCCCu)); // 0.92499995
         expected[8] = std::bit_cast<float>(0x3F6CCCCDu);                    // 0.92500001
         return bitsOf(expected);
     }()},
    {"double vCrossfade over 5 elements",
     [] {
         std::vector<double> a(5, 0.25), b(5, 1.0), x(5, 0.1), out(5);
         kKernel.vCrossfade(a.data(), b.data(), x.data(), out.data(), 5);
         return bitsOf(out);
     },
     bitsOf(std::vector<double>{0.9249999999999999, 0.9249999999999999, 0.9249999999999999, 0.9249999999999999, 0.925})},
    {"float vCrossfade gives b at x = 0 in both orders",
     [] {
         // With x = 0 both products are zeros, so either order leaves b exactly. The 1e30 must be
         // finite, since infinity times 0 would be NaN.
         std::vector<float> a(11, 1e30f), b(11, -3.5f), x(11, 0.0f), out(11);
         kKernel.vCrossfade(a.data(), b.data(), x.data(), out.data(), 11);
         return bitsOf(out);
     },
     bitsOf(std::vector<float>(11, -3.5f))},
};

TEST(ElementwiseEdges, Table)
{
    for (const EdgeCase& c : kEdgeCases)
    {
        SCOPED_TRACE(c.what);
        const Bits actual = c.actual();
        // The loop indexes both vectors by the actual size, so a length mismatch has to end the
        // test here.
        ASSERT_EQ(actual.size(), c.expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], c.expected[i]) << std::hex << "element " << i;
    }
}
} // namespace

}  // namespace elementwise_edge_tests
