// Sums, differences, products, quotients, squares and reciprocals of arrays and scalars.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
// The operand types are left open so that map can call one formula on whole registers and on the
// single elements of the tail, with add, sub and mul resolved by overload. Both parts of an array
// then go through the same operation.
constexpr auto kAdd = [](auto a, auto b) { return add(a, b); };
constexpr auto kSub = [](auto a, auto b) { return sub(a, b); };
constexpr auto kMul = [](auto a, auto b) { return mul(a, b); };
// Correctly rounded division in the vector part and the tail: never a reciprocal estimate.
constexpr auto kDiv = [](auto a, auto b) { return div(a, b); };
// Takes one operand and uses it twice, so a square needs one input array where kMul would be given
// two.
constexpr auto kSquare = [](auto x) { return mul(x, x); };
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

// clang-format off
void KRNSSE41::vAdd(const float* a, const float* b, float* out, unsigned int n) const { map<1>(n, kAdd, out, Array{a}, Array{b}); }
void KRNSSE41::vAdd(const double* a, const double* b, double* out, unsigned int n) const { map<1>(n, kAdd, out, Array{a}, Array{b}); }
// Here b is operand and destination at once: each of its elements is replaced by the sum, and the
// old value is lost.
void KRNSSE41::vAdd(const float* a, float* b, unsigned int n) const { map<1>(n, kAdd, b, Array{a}, Array{b}); }
void KRNSSE41::vAdd(const double* a, double* b, unsigned int n) const { map<1>(n, kAdd, b, Array{a}, Array{b}); }
// Operands reach the formula in the order they are listed after out, which fixes the result as a -
// b: 5 and 3 give 2, not -2.
void KRNSSE41::vSub(const float* a, const float* b, float* out, unsigned int n) const { map<1>(n, kSub, out, Array{a}, Array{b}); }
void KRNSSE41::vSub(const double* a, const double* b, double* out, unsigned int n) const { map<1>(n, kSub, out, Array{a}, Array{b}); }
void KRNSSE41::vMul(const float* a, const float* b, float* out, unsigned int n) const { map<1>(n, kMul, out, Array{a}, Array{b}); }
void KRNSSE41::vMul(const double* a, const double* b, double* out, unsigned int n) const { map<1>(n, kMul, out, Array{a}, Array{b}); }
void KRNSSE41::vMul(const float* a, float* b, unsigned int n) const { map<1>(n, kMul, b, Array{a}, Array{b}); }
void KRNSSE41::vMul(const double* a, double* b, unsigned int n) const { map<1>(n, kMul, b, Array{a}, Array{b}); }
void KRNSSE41::vDiv(const float* a, const float* b, float* out, unsigned int n) const { map<1>(n, kDiv, out, Array{a}, Array{b}); }
void KRNSSE41::vDiv(const double* a, const double* b, double* out, unsigned int n) const { map<1>(n, kDiv, out, Array{a}, Array{b}); }

void KRNSSE41::vSq(const float* x, float* out, unsigned int n) const { map<1>(n, kSquare, out, Array{x}); }
void KRNSSE41::vSq(const double* x, double* out, unsigned int n) const { map<1>(n, kSquare, out, Array{x}); }
void KRNSSE41::vSq(float* x, unsigned int n) const { map<1>(n, kSquare, x, Array{x}); }
void KRNSSE41::vSq(double* x, unsigned int n) const { map<1>(n, kSquare, x, Array{x}); }
// The constant is the first operand, so this is 1 / x by a full division: 4 gives 0.25, and +0 and
// -0 give infinities of their own sign. The literal has the element type of the array, float here
// and double below.
void KRNSSE41::vRec(const float* x, float* out, unsigned int n) const { map<1>(n, kDiv, out, Scalar{1.0f}, Array{x}); }
void KRNSSE41::vRec(const double* x, double* out, unsigned int n) const { map<1>(n, kDiv, out, Scalar{1.0}, Array{x}); }

// The most called operations take several registers per step.
void KRNSSE41::vsAdd(const float* x, float s, float* out, unsigned int n) const { map<2>(n, kAdd, out, Array{x}, Scalar{s}); }
// Four registers of two doubles make a step of 8 elements; the float overload above also reaches
// 8, with two registers of four.
void KRNSSE41::vsAdd(const double* x, double s, double* out, unsigned int n) const { map<4>(n, kAdd, out, Array{x}, Scalar{s}); }
void KRNSSE41::vsAdd(const int* x, int s, int* out, unsigned int n) const { map<4>(n, kAdd, out, Array{x}, Scalar{s}); }
void KRNSSE41::vsMul(const float* x, float s, float* out, unsigned int n) const { map<4>(n, kMul, out, Array{x}, Scalar{s}); }
void KRNSSE41::vsMul(const double* x, double s, double* out, unsigned int n) const { map<4>(n, kMul, out, Array{x}, Scalar{s}); }
void KRNSSE41::vsMul(const int* x, int s, int* out, unsigned int n) const { map<4>(n, kMul, out, Array{x}, Scalar{s}); }
// Divides by s itself. Multiplying by 1 / s would round twice: in double, 49 / 49 is exactly 1,
// but 49 * (1 / 49) comes out just below 1.
void KRNSSE41::vsDiv(const float* x, float s, float* out, unsigned int n) const { map<1>(n, kDiv, out, Array{x}, Scalar{s}); }
void KRNSSE41::vsDiv(const double* x, double s, double* out, unsigned int n) const { map<1>(n, kDiv, out, Array{x}, Scalar{s}); }
// The scalar is the numerator here; with the two operands swapped this would compute the same as
// vsDiv.
void KRNSSE41::svDiv(float s, const float* x, float* out, unsigned int n) const { map<1>(n, kDiv, out, Scalar{s}, Array{x}); }
void KRNSSE41::svDiv(double s, const double* x, double* out, unsigned int n) const { map<1>(n, kDiv, out, Scalar{s}, Array{x}); }
// clang-format on
