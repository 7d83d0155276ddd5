// The exported element-wise arithmetic: every function against its formula in long double,
// the argument orders, the mid/side modes, the scalar minimum and maximum with NaN, the
// strided and integer forms, and the biquad cascade's count of sections.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace exported_arithmetic_tests {

namespace
{
using namespace krn_export_test;

// Runs the exported arithmetic functions for float and double and compares them with formulas or
// hand-worked values. Most go through one table: a row pairs a call with its long double formula,
// and a single test feeds each row guarded arrays of reproducible operands, checks the output
// within a tolerance and the other arrays bit for bit. Forms that do not fit a row, such as two
// outputs, strides, int arrays, special values or a filter with state, have their own tests. The
// tests share only constants, so their order does not matter.
template <typename T>
class ExportedArithmetic : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedArithmetic, RealTypes);

// One exported function as a table row: it reads arrays 0 .. inputs-1 and writes array
// `output`, a separate array (output == inputs) or one of the inputs (in place).
template <typename T>
struct Row
{
    // Appears in the failure messages, so each in-place form has a name distinct from its
    // separate-output form.
    const char* name;
    int inputs;
    // "vMulAdd" with inputs 3 and output 3 uses four arrays, while "vAdd in place" with inputs 2
    // and output 1 uses two and overwrites the second.
    int output;
    // Receives the array pointers in index order. The lambda alone decides which array goes to
    // which parameter, so the indices of v here must agree with the indices of x in reference.
    std::function<void(T* const* arrays, unsigned int n)> call;
    // Receives the input values of one element as they were before the call. For an in-place row,
    // x[output] is therefore the old value and not the result.
    std::function<long double(const long double* x)> reference;
};

// Both values are exact in binary, so converting them to float or double loses nothing and the
// formulas use the same scalars as the calls. They differ in size and sign, so exchanging them in
// a call that takes both changes the result.
constexpr long double s1 = 1.25L, s2 = -0.75L;

// A row added here is picked up by EveryFunctionFollowsItsFormula without further changes, as long
// as it has at most four inputs, the size of the buffer handed to reference. Its results should
// also stay within about 8 in magnitude, because the tolerance there is absolute.
template <typename T>
std::vector<Row<T>> rows()
{
    // The lambdas capture these by value because the table outlives this function call. The
    // minimum and maximum with a scalar use q = -0.75, which lies inside the range of the
    // operands, so either the element or the scalar can win.
    const T p = static_cast<T>(s1), q = static_cast<T>(s2);
    return {
        {"vAdd in place", 2, 1, [](T* const* v, unsigned n) { vKRN_vAdd(v[0], v[1], n); },
         [](const long double* x) { return x[1] + x[0]; }},
        {"vAdd", 2, 2, [](T* const* v, unsigned n) { vKRN_vAdd(v[0], v[1], v[2], n); },
         [](const long double* x) { return x[0] + x[1]; }},
        {"vSub", 2, 2, [](T* const* v, unsigned n) { vKRN_vSub(v[0], v[1], v[2], n); },
         [](const long double* x) { return x[0] - x[1]; }},
        {"vMul in place", 2, 1, [](T* const* v, unsigned n) { vKRN_vMul(v[0], v[1], n); },
         [](const long double* x) { return x[1] * x[0]; }},
        {"vMul", 2, 2, [](T* const* v, unsigned n) { vKRN_vMul(v[0], v[1], v[2], n); },
         [](const long double* x) { return x[0] * x[1]; }},
        {"vMulAdd", 3, 3, [](T* const* v, unsigned n) { vKRN_vMulAdd(v[0], v[1], v[2], v[3], n); },
         [](const long double* x) { return x[0] * x[1] + x[2]; }},
        {"vMulSub", 3, 3, [](T* const* v, unsigned n) { vKRN_vMulSub(v[0], v[1], v[2], v[3], n); },
         [](const long double* x) { return x[0] * x[1] - x[2]; }},
        {"vMulMul", 3, 3, [](T* const* v, unsigned n) { vKRN_vMulMul(v[0], v[1], v[2], v[3], n); },
         [](const long double* x) { return x[0] * x[1] * x[2]; }},
        {"vMulMulAdd", 4, 4, [](T* const* v, unsigned n) { vKRN_vMulMulAdd(v[0], v[1], v[2], v[3], v[4], n); },
         [](const long double* x) { return x[0] * x[1] + x[2] * x[3]; }},
        {"vMulMulSub", 4, 4, [](T* const* v, unsigned n) { vKRN_vMulMulSub(v[0], v[1], v[2], v[3], v[4], n); },
         [](const long double* x) { return x[0] * x[1] - x[2] * x[3]; }},
        {"vAddMul", 3, 3, [](T* const* v, unsigned n) { vKRN_vAddMul(v[0], v[1], v[2], v[3], n); },
         [](const long double* x) { return (x[0] + x[1]) * x[2]; }},
        {"vSubMul", 3, 3, [](T* const* v, unsigned n) { vKRN_vSubMul(v[0], v[1], v[2], v[3], n); },
         [](const long double* x) { return (x[0] - x[1]) * x[2]; }},
        {"vSubsMul", 2, 2, [p](T* const* v, unsigned n) { vKRN_vSubsMul(v[0], v[1], p, v[2], n); },
         [](const long double* x) { return (x[0] - x[1]) * s1; }},
        {"vsAdd", 1, 1, [p](T* const* v, unsigned n) { vKRN_vsAdd(v[0], p, v[1], n); },
         [](const long double* x) { return x[0] + s1; }},
        {"vsMul", 1, 1, [p](T* const* v, unsigned n) { vKRN_vsMul(v[0], p, v[1], n); },
         [](const long double* x) { return x[0] * s1; }},
        {"vsMulAdd", 2, 2, [p](T* const* v, unsigned n) { vKRN_vsMulAdd(v[0], p, v[1], v[2], n); },
         [](const long double* x) { return x[0] * s1 + x[1]; }},
        {"vsMulsMulAdd", 2, 2, [p, q](T* const* v, unsigned n) { vKRN_vsMulsMulAdd(v[0], p, v[1], q, v[2], n); },
         [](const long double* x) { return x[0] * s1 + x[1] * s2; }},
        {"svDiv", 1, 1, [p](T* const* v, unsigned n) { vKRN_svDiv(p, v[0], v[1], n); },
         [](const long double* x) { return s1 / x[0]; }},
        {"vRec", 1, 1, [](T* const* v, unsigned n) { vKRN_vRec(v[0], v[1], n); },
         [](const long double* x) { return 1 / x[0]; }},
        {"vSq in place", 1, 0, [](T* const* v, unsigned n) { vKRN_vSq(v[0], n); },
         [](const long double* x) { return x[0] * x[0]; }},
        {"vSq", 1, 1, [](T* const* v, unsigned n) { vKRN_vSq(v[0], v[1], n); },
         [](const long double* x) { return x[0] * x[0]; }},
        {"vCrossfade", 3, 3, [](T* const* v, unsigned n) { vKRN_vCrossfade(v[0], v[1], v[2], v[3], n); },
         [](const long double* x) { return x[0] * x[2] + x[1] * (1 - x[2]); }},
        {"vDiv", 2, 2, [](T* const* v, unsigned n) { vKRN_vDiv(v[0], v[1], v[2], n); },
         [](const long double* x) { return x[0] / x[1]; }},
        {"vsDiv", 1, 1, [p](T* const* v, unsigned n) { vKRN_vsDiv(v[0], p, v[1], n); },
         [](const long double* x) { return x[0] / s1; }},
        {"vNeg", 1, 1, [](T* const* v, unsigned n) { vKRN_vNeg(v[0], v[1], n); },
         [](const long double* x) { return -x[0]; }},
        {"vAbs", 1, 1, [](T* const* v, unsigned n) { vKRN_vAbs(v[0], v[1], n); },
         [](const long double* x) { return std::fabs(x[0]); }},
        {"vsMulsAdd", 1, 1, [p, q](T* const* v, unsigned n) { vKRN_vsMulsAdd(v[0], p, q, v[1], n); },
         [](const long double* x) { return x[0] * s1 + s2; }},
        {"vOneMinus", 1, 1, [](T* const* v, unsigned n) { vKRN_vOneMinus(v[0], v[1], n); },
         [](const long double* x) { return 1 - x[0]; }},
        {"vAddsMul", 2, 2, [p](T* const* v, unsigned n) { vKRN_vAddsMul(v[0], v[1], p, v[2], n); },
         [](const long double* x) { return (x[0] + x[1]) * s1; }},
        {"vMulOneMinus", 2, 2, [](T* const* v, unsigned n) { vKRN_vMulOneMinus(v[0], v[1], v[2], n); },
         [](const long double* x) { return x[0] * (1 - x[1]); }},
        {"vsCrossfade", 2, 2, [p](T* const* v, unsigned n) { vKRN_vsCrossfade(v[0], v[1], p, v[2], n); },
         [](const long double* x) { return x[1] + s1 * (x[0] - x[1]); }},
        {"vMax", 2, 2, [](T* const* v, unsigned n) { vKRN_vMax(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::max(x[0], x[1]); }},
        {"vMin", 2, 2, [](T* const* v, unsigned n) { vKRN_vMin(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::min(x[0], x[1]); }},
        {"vMaxMag", 2, 2, [](T* const* v, unsigned n) { vKRN_vMaxMag(v[0], v[1], v[2], n); },
         [](const long double* x) { return std::max(std::fabs(x[0]), std::fabs(x[1])); }},
        {"vsMax", 1, 1, [q](T* const* v, unsigned n) { vKRN_vsMax(v[0], q, v[1], n); },
         [](const long double* x) { return std::max(x[0], s2); }},
        {"vsMin", 1, 1, [q](T* const* v, unsigned n) { vKRN_vsMin(v[0], q, v[1], n); },
         [](const long double* x) { return std::min(x[0], s2); }},
    };
}

// Every function over counts that leave the kernels' vector part, tail or both empty, on and
// off the alignment grid: results within a few roundings of the formula (the operands keep
// every term below 8), inputs unchanged, nothing written outside the output's elements.
TYPED_TEST(ExportedArithmetic, EveryFunctionFollowsItsFormula)
{
    using T = TypeParam;
    // The tolerance is absolute because differences such as x0 * x1 - x2 * x3 can come close to
    // zero while their rounding errors still scale with the products. For float it is 64 * 2^-23,
    // about 7.6e-6; neighbouring values between 4 and 8 are 4 eps apart, so it allows 16 such
    // steps.
    const long double tolerance = 64 * this->eps;
    for (const Row<T>& row : rows<T>())
        for (unsigned int n : {0u, 1u, 7u, 33u})
            for (unsigned int offset : {0u, 1u})
            {
                // A separate output needs one array beyond the inputs, an in-place one does not:
                // "vAdd" gives max(2, 3) = 3 and "vAdd in place" gives max(2, 2) = 2.
                const int count = std::max(row.inputs, row.output + 1);
                // Keeps the contents of every array from before the call. The formulas read their
                // inputs here, since an in-place call has overwritten one of them by then, and the
                // unchanged inputs are compared with it.
                std::vector<std::vector<T>> before;
                std::vector<GuardedArray<T>> arrays;
                std::vector<T*> pointers;
                for (int a = 0; a < count; ++a)
                {
                    // The seed differs for each array of a run, so two arguments never hold the
                    // same values and a mixed-up order shows. The output array is filled as well,
                    // so a function that leaves it untouched does not pass by finding zeros. Both
                    // offsets get the same values.
                    before.push_back(operands<T>(n, 10 * n + a));
                    arrays.push_back(guarded(before.back(), offset));
                    pointers.push_back(arrays.back().data());
                }
                // With n = 0 the call still runs; there are no elements to compare then, and only
                // the guard check can fail.
                row.call(pointers.data(), n);

                for (int a = 0; a < count; ++a)
                {
                    // The guards of the inputs are checked too, which catches a write through the
                    // wrong pointer. A failing ASSERT leaves the test function, so the remaining
                    // rows are not run for that element type.
                    ASSERT_TRUE(arrays[a].guardsIntact()) << row.name << ", n " << n << ", array " << a;
                    if (a != row.output)
                    {
                        ASSERT_TRUE(sameValues(valuesOf(arrays[a]), before[a])) << row.name << " changed input " << a;
                    }
                }
                for (unsigned int i = 0; i < n; ++i)
                {
                    // Only the first row.inputs entries are filled, the rest stay zero. Widening
                    // float or double to long double is exact, so the formula starts from the very
                    // values the function saw.
                    long double x[4] = {};
                    for (int a = 0; a < row.inputs; ++a)
                        x[a] = before[a][i];
                    // ASSERT_NEAR compares in double, so the long double reference is rounded once
                    // more here; that error is far below the tolerance.
                    ASSERT_NEAR(arrays[row.output][i], row.reference(x), tolerance)
                        << row.name << ", n " << n << ", offset " << offset << ", element " << i;
                }
            }
}

// With a = 1 and b = 3 the sum is 4 and the difference a - b is -2; mode 0 gives half of each, 2
// and -1. The negative side fixes the order of the subtraction.
TYPED_TEST(ExportedArithmetic, MidSideModes)
{
    using T = TypeParam;
    struct ModeCase
    {
        // Held as an int so that the table can also list -1 and 7, which must behave like mode 1;
        // the cast to the enumeration happens at the call.
        int mode;
        T mid, side;
    };
    // a = 1, b = 3: halved for mode 0, plain for any other mode.
    const ModeCase cases[] = {{0, 2, -1}, {1, 4, -2}, {-1, 4, -2}, {7, 4, -2}};
    for (const ModeCase& c : cases)
        for (unsigned int n : {1u, 9u})
        {
            const auto a = guarded(std::vector<T>(n, 1)), b = guarded(std::vector<T>(n, 3));
            auto mid = guarded(std::vector<T>(n, 0)), side = guarded(std::vector<T>(n, 0));
            vKRN_vMidSide(a.data(), b.data(), mid.data(), side.data(), n, static_cast<vKRN_vMidSide_Mode>(c.mode));
            // Small integers and their halves are exact in both types, so the comparison can be
            // bit for bit without a tolerance.
            EXPECT_TRUE(sameValues(valuesOf(mid), std::vector<T>(n, c.mid))) << "mode " << c.mode;
            EXPECT_TRUE(sameValues(valuesOf(side), std::vector<T>(n, c.side))) << "mode " << c.mode;
            EXPECT_TRUE(mid.guardsIntact() && side.guardsIntact());
        }
}

// Pins down results that the table of formulas cannot show, because its operands contain no NaN,
// infinity or zero.
TYPED_TEST(ExportedArithmetic, EdgeValuesOfTheCompositeForms)
{
    using T = TypeParam;
    const T nan = this->nan(), inf = this->inf();
    // a * (1 - b) is computed as -(a * b - a): b = 1 gives -0 for every finite a.
    const std::vector<T> a{1.5, -2, 0, -T(0), std::numeric_limits<T>::max(), std::numeric_limits<T>::denorm_min()};
    std::vector<T> out(a.size());
    vKRN_vMulOneMinus(a.data(), std::vector<T>(a.size(), 1).data(), out.data(), 6);
    // For a = 1.5 the computation is -(1.5 - 1.5) = -0, whereas a direct 1.5 * (1 - 1) would give
    // +0. sameValues is needed because == treats the two zeros as equal. The largest finite value
    // is included because a * 1 - a does not overflow.
    EXPECT_TRUE(sameValues(out, std::vector<T>(6, -T(0))));

    // The crossfade's ends give the end arrays.
    const std::vector<T> from{0.25, -3, 8}, to{3, 1.5, -0.5};
    std::vector<T> faded(3);
    // The result is to + s * (from - to), so s = 1 selects the first array: 3 + (0.25 - 3) = 0.25.
    // These values make every step exact, which allows EXPECT_EQ; with arbitrary values s = 1
    // could miss the end by a rounding.
    vKRN_vsCrossfade(from.data(), to.data(), T(1), faded.data(), 3);
    EXPECT_EQ(faded, from);
    vKRN_vsCrossfade(from.data(), to.data(), T(0), faded.data(), 3);
    EXPECT_EQ(faded, to);

    // The scalar minimum and maximum give s for a NaN element.
    const std::vector<T> x{nan, 1, 3, -inf, inf};
    std::vector<T> smaller(5), larger(5);
    vKRN_vsMin(x.data(), T(2), smaller.data(), 5);
    vKRN_vsMax(x.data(), T(2), larger.data(), 5);
    // The table's std::min(x, s) could not serve as the reference for NaN: it returns its first
    // argument when the comparison is false, which would be the NaN.
    EXPECT_TRUE(sameValues(smaller, std::vector<T>{2, 1, 2, -inf, 2}));
    EXPECT_TRUE(sameValues(larger, std::vector<T>{2, 2, 3, 2, inf}));

    // The sign split hands its flag on: the negative part, or its magnitude.
    const std::vector<T> signedValues{1.5, -2};
    std::vector<T> pos(2), neg(2);
    vKRN_vSignSplit(signedValues.data(), pos.data(), neg.data(), 2, false);
    // Each input element goes to one output and leaves 0 in the other. The comparison uses ==, so
    // the sign of that zero is left open.
    EXPECT_EQ(pos, (std::vector<T>{1.5, 0}));
    EXPECT_EQ(neg, (std::vector<T>{0, -2}));
    vKRN_vSignSplit(signedValues.data(), pos.data(), neg.data(), 2, true);
    EXPECT_EQ(neg, (std::vector<T>{0, 2}));
}

TYPED_TEST(ExportedArithmetic, StridedAdd)
{
    using T = TypeParam;
    const std::vector<T> a{1, 9, 2, 9, 3}, b{30, 20, 10};
    std::vector<T> out(7, -1);
    // a at stride 2, b walked backwards from its last element, out at stride 3.
    vKRN_vAdd(a.data(), 2, b.data() + 2, -1, out.data(), 3, 3);
    // The sums are 1 + 10, 2 + 20 and 3 + 30 at indices 0, 3 and 6. The remaining -1 values show
    // that the gaps are not written, and a 9 read from a would give a wrong sum.
    EXPECT_EQ(out, (std::vector<T>{11, -1, -1, 22, -1, -1, 33}));
}

TYPED_TEST(ExportedArithmetic, IntegerForms)
{
    using T = TypeParam;
    // int times real, truncated toward zero.
    const std::vector<int> counts{3, -4, 7, 0};
    const std::vector<T> factors{0.5, 1.5, -2.25, 9};
    std::vector<int> products(4);
    vKRN_vMul(counts.data(), factors.data(), products.data(), 4);
    // The products are 1.5, -6, -15.75 and 0. Truncation gives 1 and -15, while rounding to
    // nearest would give 2 and -16 and rounding down would give -16.
    EXPECT_EQ(products, (std::vector<int>{1, -6, -15, 0}));
}

// A plain TEST, because nothing here depends on the real element type and one run is enough.
TEST(ExportedArithmetic, IntegerArrays)
{
    // INT_MAX - 1 is the largest element to which 1 can be added without overflow. Float cannot
    // represent integers of this size exactly, so a detour through it would show.
    const std::vector<int> a{1, -2, INT_MAX - 1}, b{10, 20, -30};
    std::vector<int> out(3);
    vKRN_vsAdd(a.data(), 1, out.data(), 3);
    EXPECT_EQ(out, (std::vector<int>{2, -1, INT_MAX}));
    vKRN_vsMul(a.data(), -3, out.data(), 2);
    // Only two elements were multiplied, because (INT_MAX - 1) * -3 overflows int. The last
    // element still holds INT_MAX from the addition before, which also shows that the count is
    // respected.
    EXPECT_EQ(out, (std::vector<int>{-3, 6, INT_MAX}));
    vKRN_vAdd(a.data(), b.data(), out.data(), 3);
    EXPECT_EQ(out, (std::vector<int>{11, 18, INT_MAX - 31}));
}

TYPED_TEST(ExportedArithmetic, BiquadCascadeRunsOnlyWithSections)
{
    using T = TypeParam;
    std::vector<T> data{1, 2, -3, 4, 0, 0};
    // The filter works in place, so the inputs must be kept for the comparisons below.
    const std::vector<T> original = data;
    // No section: nothing is read, not even the coefficients and the state.
    vKRN_vBiquadProcess(data.data(), 6, static_cast<const T*>(nullptr), static_cast<T*>(nullptr), 0);
    EXPECT_EQ(data, original);

    // One section without feedback is the FIR y[i] = b0 x[i] + b1 x[i-1] + b2 x[i-2].
    const std::vector<T> coefficients{0.5, 0.25, 2, 1, 0, 0};
    // One section takes two state values; zeros stand for silence before the first sample.
    std::vector<T> state{0, 0};
    vKRN_vBiquadProcess(data.data(), 6, coefficients.data(), state.data(), 1);
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        // Inputs before the start count as zero. At i = 2 the sum is 0.5 * -3 + 0.25 * 2 + 2 * 1 =
        // 1. The two zeros at the end of data let the last inputs run out: i = 5 gives 2 * 4 = 8.
        // All these values are exact, so no tolerance is needed.
        const T x1 = i >= 1 ? original[i - 1] : 0, x2 = i >= 2 ? original[i - 2] : 0;
        EXPECT_EQ(data[i], T(0.5) * original[i] + T(0.25) * x1 + T(2) * x2) << i;
    }
}
} // namespace

}  // namespace exported_arithmetic_tests
