// Two-step combinations of products and sums, the crossfade and the mid/side pair. The
// brackets of each formula are the order of its steps, one rounding each.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
// The product is rounded before c is added. A fused multiply-add would skip that rounding and
// change the last bits of some results. The parameters are generic, so one formula can take
// registers as well as single elements.
constexpr auto kMulThenAdd = [](auto a, auto b, auto c) { return add(mul(a, b), c); }; // (a * b) + c
constexpr auto kAddThenMul = [](auto a, auto b, auto c) { return mul(add(a, b), c); }; // (a + b) * c
constexpr auto kSubThenMul = [](auto a, auto b, auto c) { return mul(sub(a, b), c); }; // (a - b) * c
// The grouping also decides overflow: for float, 1e30 * 1e30 is already infinite and stays so
// after multiplying by 1e-30, although a * (b * c) would be finite.
constexpr auto kMulThenMul = [](auto a, auto b, auto c) { return mul(mul(a, b), c); }; // (a * b) * c
constexpr auto kTwoProductsAdded = [](auto a, auto b, auto c, auto d) { return add(mul(a, b), mul(c, d)); };

// The vector part and the tail of the crossfade round in different orders; both give exactly
// b at x = 0 for finite a and b.
constexpr auto kCrossfadeVector = [](auto a, auto b, auto x) { return sub(add(mul(a, x), b), mul(b, x)); };
// The two orders can differ away from x = 0. For float a = 1, b = 16777216 and x = 1, the vector
// form rounds a + b to 16777216 and ends at 0, while this one forms -16777215 and ends at 1. An
// element's last bits may therefore depend on whether it falls into a block or the tail.
constexpr auto kCrossfadeTail = [](auto a, auto b, auto x) { return add(sub(mul(a, x), mul(b, x)), b); };

// Writes a + b to out1 and a - b to out2, both multiplied by 0.5 when halve is set: a = 3 and b =
// 1 give 4 and 2, or 2 and 1 halved.
template <typename T>
void midSide(const T* a, const T* b, T* out1, T* out2, unsigned int n, bool halve)
{
    constexpr int kRegisters = 2, lanes = kLanes<T>;
    const Reg<T> half = splat(T(0.5));
    // A block is two registers, 8 floats or 4 doubles. The first lambda handles a whole block
    // starting at i, the second a single element left over.
    blockedLoop<kRegisters * lanes>(
        n,
        [&](auto access, unsigned int i) {
            using Access = decltype(access);
            // Results wait here until the whole block has been read, so an output may be the same
            // array as an input. The type of access supplies load and store, which keeps the
            // arithmetic independent of how memory is reached.
            Reg<T> mid[kRegisters], side[kRegisters];
            for (int k = 0; k < kRegisters; ++k)
            {
                const Reg<T> ra = Access::load(a + i + k * lanes), rb = Access::load(b + i + k * lanes);
                mid[k] = add(ra, rb);
                side[k] = sub(ra, rb);
                // Halving follows the sum, so a + b itself must stay within range; scaling by 0.5
                // afterwards is exact unless the result is subnormal.
                if (halve)
                {
                    mid[k] = mul(mid[k], half);
                    side[k] = mul(side[k], half);
                }
            }
            // Storing is a separate loop because a store inside the loop above could overwrite
            // inputs that register 1 has yet to load.
            for (int k = 0; k < kRegisters; ++k)
            {
                Access::store(out1 + i + k * lanes, mid[k]);
                Access::store(out2 + i + k * lanes, side[k]);
            }
        },
        [&](unsigned int i) {
            // Both results are taken before either store, for the same reason as in the block:
            // out1 or out2 may be a or b.
            T mid = a[i] + b[i], side = a[i] - b[i];
            if (halve)
            {
                mid = mid * T(0.5);
                side = side * T(0.5);
            }
            out2[i] = side;
            out1[i] = mid;
        },
        a, b, static_cast<const T*>(out1), static_cast<const T*>(out2));
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

// clang-format off
void KRNSSE41::vMulAdd(const float* a, const float* b, const float* c, float* out, unsigned int n) const { map<1>(n, kMulThenAdd, out, Array{a}, Array{b}, Array{c}); }
void KRNSSE41::vMulAdd(const double* a, const double* b, const double* c, double* out, unsigned int n) const { map<1>(n, kMulThenAdd, out, Array{a}, Array{b}, Array{c}); }
// Here only x varies per element: x = 3, s1 = 2, s2 = 1 gives 7.
void KRNSSE41::vsMulsAdd(const float* x, float s1, float s2, float* out, unsigned int n) const { map<1>(n, kMulThenAdd, out, Array{x}, Scalar{s1}, Scalar{s2}); }
void KRNSSE41::vsMulsAdd(const double* x, double s1, double s2, double* out, unsigned int n) const { map<1>(n, kMulThenAdd, out, Array{x}, Scalar{s1}, Scalar{s2}); }
// The scalar is a factor and b the addend, so this is (a * s) + b.
void KRNSSE41::vsMulAdd(const float* a, float s, const float* b, float* out, unsigned int n) const { map<2>(n, kMulThenAdd, out, Array{a}, Scalar{s}, Array{b}); }
void KRNSSE41::vsMulAdd(const double* a, double s, const double* b, double* out, unsigned int n) const { map<1>(n, kMulThenAdd, out, Array{a}, Scalar{s}, Array{b}); }
void KRNSSE41::vAddMul(const float* a, const float* b, const float* c, float* out, unsigned int n) const { map<1>(n, kAddThenMul, out, Array{a}, Array{b}, Array{c}); }
void KRNSSE41::vAddMul(const double* a, const double* b, const double* c, double* out, unsigned int n) const { map<1>(n, kAddThenMul, out, Array{a}, Array{b}, Array{c}); }
void KRNSSE41::vSubMul(const float* a, const float* b, const float* c, float* out, unsigned int n) const { map<2>(n, kSubThenMul, out, Array{a}, Array{b}, Array{c}); }
void KRNSSE41::vSubMul(const double* a, const double* b, const double* c, double* out, unsigned int n) const { map<2>(n, kSubThenMul, out, Array{a}, Array{b}, Array{c}); }
// The scalar takes the place of c, the factor applied after the subtraction: a = 5, b = 3, s = 4
// gives 8.
void KRNSSE41::vSubsMul(const float* a, const float* b, float s, float* out, unsigned int n) const { map<1>(n, kSubThenMul, out, Array{a}, Array{b}, Scalar{s}); }
void KRNSSE41::vSubsMul(const double* a, const double* b, double s, double* out, unsigned int n) const { map<1>(n, kSubThenMul, out, Array{a}, Array{b}, Scalar{s}); }
void KRNSSE41::vMulMul(const float* a, const float* b, const float* c, float* out, unsigned int n) const { map<2>(n, kMulThenMul, out, Array{a}, Array{b}, Array{c}); }
void KRNSSE41::vMulMul(const double* a, const double* b, const double* c, double* out, unsigned int n) const { map<2>(n, kMulThenMul, out, Array{a}, Array{b}, Array{c}); }
void KRNSSE41::vMulMulAdd(const float* a, const float* b, const float* c, const float* d, float* out, unsigned int n) const { map<1>(n, kTwoProductsAdded, out, Array{a}, Array{b}, Array{c}, Array{d}); }
void KRNSSE41::vMulMulAdd(const double* a, const double* b, const double* c, const double* d, double* out, unsigned int n) const { map<1>(n, kTwoProductsAdded, out, Array{a}, Array{b}, Array{c}, Array{d}); }
// Arguments alternate between array and weight, matching the pairs of the formula: (a * s1) + (b *
// s2).
void KRNSSE41::vsMulsMulAdd(const float* a, float s1, const float* b, float s2, float* out, unsigned int n) const { map<1>(n, kTwoProductsAdded, out, Array{a}, Scalar{s1}, Array{b}, Scalar{s2}); }
void KRNSSE41::vsMulsMulAdd(const double* a, double s1, const double* b, double s2, double* out, unsigned int n) const { map<1>(n, kTwoProductsAdded, out, Array{a}, Scalar{s1}, Array{b}, Scalar{s2}); }

void KRNSSE41::vCrossfade(const float* a, const float* b, const float* x, float* out, unsigned int n) const { mapWithTail<2>(n, kCrossfadeVector, kCrossfadeTail, out, Array{a}, Array{b}, Array{x}); }
void KRNSSE41::vCrossfade(const double* a, const double* b, const double* x, double* out, unsigned int n) const { mapWithTail<2>(n, kCrossfadeVector, kCrossfadeTail, out, Array{a}, Array{b}, Array{x}); }

void KRNSSE41::vMidSide(const float* a, const float* b, float* out1, float* out2, unsigned int n, bool halve) const { midSide(a, b, out1, out2, n, halve); }
void KRNSSE41::vMidSide(const double* a, const double* b, double* out1, double* out2, unsigned int n, bool halve) const { midSide(a, b, out1, out2, n, halve); }
// clang-format on
