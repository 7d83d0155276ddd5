// The exported element-wise functions that compute more than arithmetic (elementary
// functions, representations, waveforms, clipping, thresholds): every one against an
// independent formula in long double, over counts that leave the kernels' vector part, tail
// or both empty, on and off the alignment grid.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace exported_formula_tests {

namespace
{
using namespace krn_export_test;

// Checks a table of rows, each pairing a call to one exported function with a formula for its
// result. rows() builds the table, valuesIn() draws operands from a row's domains, and one test
// runs the rows over several counts and offsets. That test keeps a copy of the arrays it hands
// out, verifies that guards and inputs are unchanged, then evaluates the formula on the saved
// operands and compares it with the output. A further function of this shape needs only a new row.
// The arctangent waveshaper has a test of its own, in double only.
template <typename T>
class ExportedFormulas : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedFormulas, RealTypes);

// Where the operands of an input lie: magnitudes from lo to hi, of either sign or positive.
struct Domain
{
    long double lo, hi;
    bool positive;
};
// Magnitudes stay away from 0, so logarithms, reciprocal roots and powers of these operands remain
// finite and of moderate size.
constexpr Domain signedUnit{0.5L, 2, false};
constexpr Domain positiveUnit{0.5L, 2, true};
constexpr Domain wide{0, 7, false}; // folds and wraps several periods

// One function: reads arrays 0 .. inputs-1 and writes the array after them. The tolerance is
// in units of the element type's epsilon, relative to max(1, |reference|).
template <typename T>
struct Row
{
    const char* name;
    std::vector<Domain> inputs;
    std::function<void(T* const* arrays, unsigned int n)> call;
    // Receives one element from each input, in array order, so x[1] is the second input's.
    std::function<long double(const long double* x)> reference;
    // Rows that need more room override it, as vTri and vSineNorm do with 64; the 0 of
    // vUndenormalize demands the exact operand back.
    long double tolerance = 16;
};

constexpr long double pi = std::numbers::pi_v<long double>;
// Both are exact in float, so the value a function receives equals the one its long double
// reference uses; a scalar such as 0.7 would add its own rounding error to the comparison.
constexpr long double s1 = 0.75L, s2 = 1.5L; // scalars handed to the functions

long double nearestEven(long double x)
{
    // std::remainder measures from the nearest integer and takes the even one on a tie, whatever
    // the rounding mode: 2.5 leaves 0.5 and gives 2, 3.5 leaves -0.5 and gives 4.
    return x - std::remainder(x, 1.0L);
}

// A triangle that folds at plus and minus 1, with the sign of x.
long double folded(long double x)
{
    // The pattern repeats every 2: 1.25 folds to 0.75, and -3.5 leaves 1.5, folds to 0.5 and
    // returns as -0.5.
    const long double t = std::fmod(std::fabs(x), 2.0L);
    return std::copysign(t > 1 ? 2 - t : t, x);
}

// The name appears in failure messages, so it also notes the argument order or variant where
// needed. Similar functions differ in their references: 1.5 gives 0.5 for vClipWrapI, which keeps
// the rest of a division by 1, but -0.5 for vClipWrapII, which wraps into -1 to 1. vScale maps a
// rising range onto a falling one, so 2, halfway from -2 to 6, gives 5.
template <typename T>
std::vector<Row<T>> rows()
{
    // The calls capture these typed copies, while the references use s1 and s2 directly. A
    // reference may rely on the chosen value: the one for vConstantPow is x * sqrt(x), which is
    // right only for the exponent 1.5.
    const T p = static_cast<T>(s1), q = static_cast<T>(s2);
    // clang-format off
    return {
        {"vSin", {wide}, [](T* const* v, unsigned n) { vKRN_vSin(v[0], v[1], n); },
         [](const long double* x) { return std::sin(x[0]); }},
        {"vCos", {wide}, [](T* const* v, unsigned n) { vKRN_vCos(v[0], v[1], n); },
         [](const long double* x) { return std::cos(x[0]); }},
        {"vExp", {signedUnit}, [](T* const* v, unsigned n) { vKRN_vExp(v[0], v[1], n); },
         [](const long double* x) { return std::exp(x[0]); }},
        {"vLog", {positiveUnit}, [](T* const* v, unsigned n) { vKRN_vLog(v[0], v[1], n); },
         [](const long double* x) { return std::log(x[0]); }},
        {"vPow (base first)", {positiveUnit, signedUnit}, [](T* const* v, unsigned n) { vKRN_vPow(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::pow(x[0], x[1]); }},
        {"vSqrt", {positiveUnit}, [](T* const* v, unsigned n) { vKRN_vSqrt(v[0], v[1], n); },
         [](const long double* x) { return std::sqrt(x[0]); }},
        {"vInvSqrt", {positiveUnit}, [](T* const* v, unsigned n) { vKRN_vInvSqrt(v[0], v[1], n); },
         [](const long double* x) { return 1 / std::sqrt(x[0]); }},
        {"vAtan", {wide}, [](T* const* v, unsigned n) { vKRN_vAtan(v[0], v[1], n); },
         [](const long double* x) { return std::atan(x[0]); }},
        {"vAtan2 (y first)", {signedUnit, signedUnit}, [](T* const* v, unsigned n) { vKRN_vAtan2(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::atan2(x[0], x[1]); }},
        {"vFloor", {wide}, [](T* const* v, unsigned n) { vKRN_vFloor(v[0], v[1], n); },
         [](const long double* x) { return std::floor(x[0]); }},
        {"vRound", {wide}, [](T* const* v, unsigned n) { vKRN_vRound(v[0], v[1], n); },
         [](const long double* x) { return nearestEven(x[0]); }},
        {"vFrac", {wide}, [](T* const* v, unsigned n) { vKRN_vFrac(v[0], v[1], n); },
         [](const long double* x) { return std::fmod(x[0], 1.0L); }},
        {"vCopySign", {signedUnit, signedUnit}, [](T* const* v, unsigned n) { vKRN_vCopySign(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::signbit(x[1]) ? -std::fabs(x[0]) : std::fabs(x[0]); }},
        {"vDist", {signedUnit, signedUnit}, [](T* const* v, unsigned n) { vKRN_vDist(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::hypot(x[0], x[1]); }},
        {"vExp2", {wide}, [](T* const* v, unsigned n) { vKRN_vExp2(v[0], v[1], n); },
         [](const long double* x) { return std::exp2(x[0]); }},
        {"vLog2", {positiveUnit}, [](T* const* v, unsigned n) { vKRN_vLog2(v[0], v[1], n); },
         [](const long double* x) { return std::log2(x[0]); }},
        {"vExpConstBase", {wide}, [q](T* const* v, unsigned n) { vKRN_vExpConstBase(q, v[0], v[1], n); },
         [](const long double* x) { return std::pow(s2, x[0]); }},
        {"vConstantPow", {positiveUnit}, [q](T* const* v, unsigned n) { vKRN_vConstantPow(v[0], q, v[1], n); },
         [](const long double* x) { return x[0] * std::sqrt(x[0]); }},
        {"vAmpToDecibels", {positiveUnit}, [](T* const* v, unsigned n) { vKRN_vAmpToDecibels(v[0], v[1], n); },
         [](const long double* x) { return 20 * std::log10(x[0]); }},
        {"vDecibelsToAmp", {wide}, [](T* const* v, unsigned n) { vKRN_vDecibelsToAmp(v[0], v[1], n); },
         [](const long double* x) { return std::pow(10.0L, x[0] / 20); }},
        {"vRad2Deg", {wide}, [](T* const* v, unsigned n) { vKRN_vRad2Deg(v[0], v[1], n); },
         [](const long double* x) { return x[0] / pi * 180; }},
        {"vScale", {wide},
         [](T* const* v, unsigned n) { vKRN_vScale(v[0], KRNRange<T>{-2, 6}, v[1], KRNRange<T>{10, 0}, n); },
         [](const long double* x) { return 10 - (x[0] + 2) * 10 / 8; }},
        {"vTri", {wide}, [p, q](T* const* v, unsigned n) { vKRN_vTri(v[0], p, q, v[1], n); },
         [](const long double* x) { return 2 * s1 * std::fabs(std::remainder(x[0] * s2, 1.0L)); }, 64},
        {"vTriNorm", {wide}, [](T* const* v, unsigned n) { vKRN_vTriNorm(v[0], v[1], n); },
         [](const long double* x) { return 2 * std::fabs(std::remainder(x[0], 1.0L)); }},
        {"vSineNorm", {wide}, [](T* const* v, unsigned n) { vKRN_vSineNorm(v[0], v[1], n); },
         [](const long double* x) { return std::pow(std::sin(pi * x[0]), 2); }, 64},
        {"vSquareNorm", {Domain{0, 7, true}}, [](T* const* v, unsigned n) { vKRN_vSquareNorm(v[0], v[1], n); },
         [](const long double* x) {
             // Subtracting the floor gives the position within the period, from 0 up to 1: 2.5 has
             // phase 0.5 and yields 1, 2.125 has phase 0.125 and yields 0.
             const long double phase = x[0] - std::floor(x[0]);
             return phase > 0.25L && phase < 0.75L ? 1.0L : 0.0L;
         }},
        {"vClip", {signedUnit}, [](T* const* v, unsigned n) { vKRN_vClip(v[0], v[1], n); },
         [](const long double* x) { return std::fmax(-1.0L, std::fmin(1.0L, x[0])); }},
        {"vClip to bounds", {signedUnit}, [p](T* const* v, unsigned n) { vKRN_vClip(v[0], -p, p, v[1], n); },
         [](const long double* x) { return std::fmax(-s1, std::fmin(s1, x[0])); }},
        {"vClipMirror", {wide}, [](T* const* v, unsigned n) { vKRN_vClipMirror(v[0], v[1], n); },
         [](const long double* x) { return folded(x[0]); }},
        {"vClipWrapI", {wide}, [](T* const* v, unsigned n) { vKRN_vClipWrapI(v[0], v[1], n); },
         [](const long double* x) { return std::fmod(x[0], 1.0L); }},
        {"vClipWrapII", {wide}, [](T* const* v, unsigned n) { vKRN_vClipWrapII(v[0], v[1], n); },
         [](const long double* x) { return std::remainder(x[0], 2.0L); }},
        {"vPhaseWrap", {wide}, [q](T* const* v, unsigned n) { vKRN_vPhaseWrap(v[0], q, v[1], n); },
         [](const long double* x) { return std::fmod(x[0], s2); }},
        {"vConstantMod", {wide}, [p](T* const* v, unsigned n) { vKRN_vConstantMod(v[0], p, v[1], n); },
         [](const long double* x) { return std::fmod(x[0], s1); }},
        {"vThreshold to zero", {signedUnit}, [p](T* const* v, unsigned n) { vKRN_vThreshold(v[0], p, v[1], n, true); },
         [](const long double* x) { return x[0] >= s1 ? x[0] : 0; }},
        {"vThreshold to t", {signedUnit}, [p](T* const* v, unsigned n) { vKRN_vThreshold(v[0], p, v[1], n, false); },
         [](const long double* x) { return x[0] >= s1 ? x[0] : s1; }},
        {"vThreshSignedConst", {signedUnit},
         [p, q](T* const* v, unsigned n) { vKRN_vThreshSignedConst(v[0], p, q, v[1], n); },
         [](const long double* x) { return x[0] >= s1 ? s2 : -s2; }},
        {"vSignedThreshold", {signedUnit}, [q](T* const* v, unsigned n) { vKRN_vSignedThreshold(v[0], q, v[1], n); },
         [](const long double* x) { return std::fabs(x[0]) >= s2 ? x[0] : std::copysign(s2, x[0]); }},
        {"vUndenormalize", {signedUnit}, [](T* const* v, unsigned n) { vKRN_vUndenormalize(v[0], v[1], n); },
         [](const long double* x) { return x[0]; }, 0},
    };
    // clang-format on
}

template <typename T>
std::vector<T> valuesIn(Domain d, unsigned int n, unsigned int seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<long double> magnitude(d.lo, d.hi);
    std::vector<T> v(n);
    // The sign is drawn before the magnitude; for a positive domain the || stops first, so no
    // random number is spent on a sign.
    for (T& x : v)
        x = static_cast<T>(d.positive || random() % 2 == 0 ? magnitude(random) : -magnitude(random));
    return v;
}

TYPED_TEST(ExportedFormulas, EveryFunctionFollowsItsFormula)
{
    using T = TypeParam;
    for (const Row<T>& row : rows<T>())
        for (unsigned int n : {0u, 1u, 7u, 37u})
            for (unsigned int offset : {0u, 1u})
            {
                const auto inputs = static_cast<int>(row.inputs.size());
                std::vector<std::vector<T>> before;
                std::vector<GuardedArray<T>> arrays;
                std::vector<T*> pointers;
                for (int a = 0; a <= inputs; ++a)
                {
                    // The output has no domain of its own and borrows the last input's for its
                    // initial contents. The seeds differ for each array and count: a two-input row
                    // at n = 7 uses 70, 71 and 72, so its inputs are not copies of each other.
                    before.push_back(valuesIn<T>(row.inputs[std::min(a, inputs - 1)], n, 10 * n + a));
                    arrays.push_back(guarded(before.back(), offset));
                    // Adding further arrays may move the earlier GuardedArray objects, so these
                    // pointers rely on a move leaving the element storage in place.
                    pointers.push_back(arrays.back().data());
                }
                row.call(pointers.data(), n);

                for (int a = 0; a <= inputs; ++a)
                    ASSERT_TRUE(arrays[a].guardsIntact()) << row.name << ", n " << n << ", array " << a;
                // A function that wrote its result or scratch values into an input could still
                // pass the formula check, since that uses the saved operands.
                for (int a = 0; a < inputs; ++a)
                    ASSERT_TRUE(sameValues(valuesOf(arrays[a]), before[a])) << row.name << " changed input " << a;
                for (unsigned int i = 0; i < n; ++i)
                {
                    // Two slots are enough for the rows above; a row with three inputs needs a
                    // larger array. Single-input rows leave x[1] at 0, which is what a failure
                    // message then shows.
                    long double x[2] = {};
                    for (int a = 0; a < inputs; ++a)
                        x[a] = before[a][i];
                    const long double expected = row.reference(x);
                    // Below 1 the bound is absolute, above it relative: with the default tolerance
                    // an expected 128 may be off by 16 * 128 epsilons, an expected 0.01 by 16.
                    ASSERT_NEAR(arrays[inputs][i], expected,
                                row.tolerance * this->eps * std::max(1.0L, std::fabs(expected)))
                        << row.name << ", n " << n << ", offset " << offset << ", x " << x[0] << ", " << x[1];
                }
            }
}

TEST(ExportedFormulas, WaveshapeAtanHasSlopeOneAndTendsToTheLimit)
{
    // With k = 2 * limit / pi, about 0.509, the curve k * atan(x / k) has slope k / k = 1 at 0 and
    // tends to k * pi / 2 = limit.
    const double limit = 0.8, k = limit * 2 / std::numbers::pi;
    const std::vector<double> x{0, 1e-9, -1e-9, 0.3, -1.7, 1e6, -1e6};
    std::vector<double> out(x.size());
    vKRN_vWaveshapeAtan(x.data(), limit, out.data(), static_cast<unsigned int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(out[i], k * std::atan(x[i] / k), 1e-15) << "x " << x[i];
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[1] / x[1], 1, 1e-9); // slope 1 at 0
    // At 1e6 the curve is still about k * k / x = 2.6e-7 short of the limit, within the 1e-6
    // allowed.
    EXPECT_NEAR(out[5], limit, 1e-6);
    EXPECT_NEAR(out[6], -limit, 1e-6);
}
} // namespace

}  // namespace exported_formula_tests
