// Cross-check rows of the element-wise arithmetic, division, sign-bit, fill, clear, swap and
// integer operations: every variant computes each element with the same single rounding (or
// bit operation), in the main part and the tail alike, so all variants form one class.
#include "vector/tests/KernelCrossCheck.h"

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

namespace cross_check_elementwise_rows {

namespace
{
using krn_test::CrossCheckRow;
using krn_test::ElementwiseOp;
using krn_test::formulaOp;
using krn_test::Kind;
using krn_test::rowOf;
using krn_test::scalarAs;
using krn_test::text;
using krn_test::Values;

// Naming this type around each generic lambda fixes its parameters, so k is a const KRNSIMD& and p
// the list of array pointers that the call picks its operands from.
template <typename T>
using Call = std::function<void(const KRNSIMD&, T* const*, unsigned int)>;

// Pairs each kernel call with a scalar formula for one element. The second template argument of
// formulaOp is the number of operands the formula takes: 2 for vAdd, 1 for vSq and for the calls
// that carry a captured scalar.
template <typename T>
std::vector<CrossCheckRow> arithmeticRows()
{
    // The formulas are generic in the operand type, so they are not tied to T. A constant inside
    // one must therefore go through scalarAs<decltype(x)>, as in the vRec entry, to have the same
    // type as the operand.
    const auto sum = [](auto a, auto b) { return a + b; };
    const auto product = [](auto a, auto b) { return a * b; };
    const auto quotient = [](auto a, auto b) { return a / b; };
    const auto square = [](auto x) { return x * x; };
    // The in-place entries share the formula of the separate-output form and differ only in the
    // overload called, which takes one array less.
    std::vector<ElementwiseOp<T>> ops = {
        formulaOp<T, 2>("vAdd", 1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vAdd(p[0], p[1], p[2], n); }),
                        sum),
        formulaOp<T, 2>("vAdd in place", 1, 1, Call<T>([](auto& k, T* const* p, unsigned n) { k.vAdd(p[0], p[1], n); }),
                        sum),
        formulaOp<T, 2>("vSub", 1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vSub(p[0], p[1], p[2], n); }),
                        [](auto a, auto b) { return a - b; }),
        formulaOp<T, 2>("vMul", 1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vMul(p[0], p[1], p[2], n); }),
                        product),
        formulaOp<T, 2>("vMul in place", 1, 1, Call<T>([](auto& k, T* const* p, unsigned n) { k.vMul(p[0], p[1], n); }),
                        product),
        formulaOp<T, 2>("vDiv", 1, 2, Call<T>([](auto& k, T* const* p, unsigned n) { k.vDiv(p[0], p[1], p[2], n); }),
                        quotient),
        formulaOp<T, 1>("vSq", 1, 1, Call<T>([](auto& k, T* const* p, unsigned n) { k.vSq(p[0], p[1], n); }), square),
        formulaOp<T, 1>("vSq in place", 1, 0, Call<T>([](auto& k, T* const* p, unsigned n) { k.vSq(p[0], n); }),
                        square),
        formulaOp<T, 1>("vRec", 1, 1, Call<T>([](auto& k, T* const* p, unsigned n) { k.vRec(p[0], p[1], n); }),
                        [](auto x) { return scalarAs<decltype(x)>(T(1)) / x; }),
    };
    // Scalar operands: an ordinary one and the special ones, the scalar always the first operand
    // of vsAdd, vsMul and svDiv and the second of vsDiv.
    for (const T s : {T(-1.25), -T(0), std::numeric_limits<T>::infinity(), krn_test::ValueSource<T>::quietNaN(0x51)})
    {
        // The scalar becomes part of the name, which tells apart the four rows that each operation
        // gets from this loop.
        const std::string with = " by " + text(s);
        // The lambdas capture s by value because they outlive the loop iteration. Operand order
        // matters even for a sum: when both operands are NaN, SSE arithmetic returns the first
        // one, so s + x and x + s can end with different payloads.
        ops.push_back(formulaOp<T, 1>("vsAdd" + with, 1, 1,
                                      Call<T>([s](auto& k, T* const* p, unsigned n) { k.vsAdd(p[0], s, p[1], n); }),
                                      [s](auto x) { return scalarAs<decltype(x)>(s) + x; }));
        // The special scalars reach cases that an ordinary one cannot: infinity times a zero
        // element is NaN, and -0 times a positive finite element is -0.
        ops.push_back(formulaOp<T, 1>("vsMul" + with, 1, 1,
                                      Call<T>([s](auto& k, T* const* p, unsigned n) { k.vsMul(p[0], s, p[1], n); }),
                                      [s](auto x) { return scalarAs<decltype(x)>(s) * x; }));
        // Here the element comes first, so a NaN element takes precedence over a NaN scalar.
        // Dividing by -0 turns 1 into negative infinity and a zero element into NaN.
        ops.push_back(formulaOp<T, 1>("vsDiv" + with, 1, 1,
                                      Call<T>([s](auto& k, T* const* p, unsigned n) { k.vsDiv(p[0], s, p[1], n); }),
                                      [s](auto x) { return x / scalarAs<decltype(x)>(s); }));
        // The reverse quotient, with the scalar as numerator: an infinite s over an infinite
        // element is NaN, and -0 over a positive element stays -0.
        ops.push_back(formulaOp<T, 1>("svDiv" + with, 1, 1,
                                      Call<T>([s](auto& k, T* const* p, unsigned n) { k.svDiv(s, p[0], p[1], n); }),
                                      [s](auto x) { return scalarAs<decltype(x)>(s) / x; }));
    }
    std::vector<CrossCheckRow> rows;
    rows.reserve(ops.size());
    for (const auto& op : ops)
        rows.push_back(rowOf(op, krn_test::anyStep));
    return rows;
}

// The element's encoding with the sign bit cleared or flipped, computed on the bits.
template <typename T>
T withSign(T x, bool flip)
{
    using Bits = krn_test::BitsOf<T>;
    // The sign is the top bit of the encoding: bit 8 * 4 - 1 = 31 for float and bit 63 for double.
    const Bits sign = Bits{1} << (8 * sizeof(T) - 1);
    const Bits bits = std::bit_cast<Bits>(x);
    // Exclusive or flips the sign and the masked form clears it: 1.0f, 0x3F800000, flips to
    // 0xBF800000, which clears back to 0x3F800000. Subtracting from zero would not do for the
    // flip, since 0 - 0 gives +0 and not -0.
    return std::bit_cast<T>(flip ? bits ^ sign : bits & ~sign);
}

// Operations that only move bits: NaN payloads, signed zeros and denormals must come through.
template <typename T>
std::vector<CrossCheckRow> bitRows()
{
    // The order of this list matters: the rows are built in the same order, and the alias added at
    // the end reaches vSwap as rows[3]. A new entry belongs after vSwap, or that index has to
    // change with it.
    std::vector<ElementwiseOp<T>> ops = {
        {"vAbs",
         2,
         1,
         1,
         [](auto& k, T* const* p, unsigned n) { k.vAbs(p[0], p[1], n); },
         [](const T* v, T* r, bool) { r[1] = withSign(v[0], false); },
         {}},
        {"vNeg",
         2,
         1,
         1,
         [](auto& k, T* const* p, unsigned n) { k.vNeg(p[0], p[1], n); },
         [](const T* v, T* r, bool) { r[1] = withSign(v[0], true); },
         {}},
        {"vClr",
         1,
         1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vClr(p[0], n); },
         [](const T*, T* r, bool) { r[0] = T(0); },
         {}},
        {"vSwap",
         2,
         1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vSwap(p[0], p[1], n); },
         [](const T* v, T* r, bool) {
             // The exchange needs no temporary because it reads from v and writes to r. If both
             // were the same storage, the second assignment would read back the value that the
             // first has just written.
             r[0] = v[1];
             r[1] = v[0];
         },
         {}},
    };
    // Each fill value has an encoding that arithmetic could disturb: a NaN with a payload, a
    // negative denormal of three times the smallest one, which is exact, and a zero whose sign
    // shows only in its bits.
    for (const T s : {krn_test::ValueSource<T>::quietNaN(0x2A), -std::numeric_limits<T>::denorm_min() * 3, -T(0)})
        ops.push_back({"vFill with " + krn_test::describe(s),
                       1,
                       1,
                       -1,
                       [s](auto& k, T* const* p, unsigned n) { k.vFill(p[0], s, n); },
                       [s](const T*, T* r, bool) { r[0] = s; },
                       {}});
    std::vector<CrossCheckRow> rows;
    for (const auto& op : ops)
    {
        rows.push_back(rowOf(op, krn_test::anyStep));
        // An ordinary comparison would take -0 and +0 as equal and could not tell NaN payloads
        // apart, so these rows ask for equality of the encodings.
        rows.back().exactBits = true;
    }
    // The very same array on both sides of an exchange.
    rows[3].aliases.push_back({1, 0});
    return rows;
}

// Keeps the low 32 bits of a 64-bit result, which is two's complement wrap-around: 2147483648
// becomes INT_MIN and 4294967296 becomes 0.
int wrapped(long long v)
{
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

// The models compute in long long and then wrap, because overflow of a plain int sum or product
// would be undefined behaviour.
std::vector<CrossCheckRow> integerScalarRows()
{
    std::vector<ElementwiseOp<int>> ops;
    // INT_MIN and 1 force wraps at both ends: -1 + INT_MIN gives 2147483647, and INT_MAX + 1 gives
    // INT_MIN.
    for (const int s : {-123457, INT_MIN, 1})
        ops.push_back({"vsAdd by " + text(s),
                       2,
                       1,
                       1,
                       [s](auto& k, int* const* p, unsigned n) { k.vsAdd(p[0], s, p[1], n); },
                       [s](const int* v, int* r, bool) { r[1] = wrapped(static_cast<long long>(v[0]) + s); },
                       {}});
    // INT_MIN * -1 wraps back to INT_MIN, 65536 * 65536 leaves 0, and 2 * INT_MAX leaves -2. Even
    // INT_MIN * INT_MAX stays below 2^63 in magnitude, so the 64-bit product cannot overflow.
    for (const int s : {-1, 65536, INT_MAX})
        ops.push_back({"vsMul by " + text(s),
                       2,
                       1,
                       1,
                       [s](auto& k, int* const* p, unsigned n) { k.vsMul(p[0], s, p[1], n); },
                       [s](const int* v, int* r, bool) { r[1] = wrapped(static_cast<long long>(v[0]) * s); },
                       {}});
    std::vector<CrossCheckRow> rows;
    rows.reserve(ops.size());
    for (const auto& op : ops)
        rows.push_back(rowOf(op, krn_test::anyStep));
    return rows;
}

// a converted to T, one rounded product, truncated toward zero; NaN and products outside int
// give INT_MIN.
template <typename T>
CrossCheckRow intByRealRow()
{
    // The arrays are the int operand, the real operand and the int result. The closing pair {2, 0}
    // names the result and the int operand, which have the same element size and so can share
    // storage.
    return {std::string("vMul int by ") + (std::is_same_v<T, float> ? "float" : "double"),
            {Kind::i32, krn_test::kindOf<T>(), Kind::i32},
            {},
            [](const KRNSIMD& k, void* const* p, unsigned n) {
                k.vMul(static_cast<const int*>(p[0]), static_cast<const T*>(p[1]), static_cast<int*>(p[2]), n);
            },
            [](const krn_test::Variant&, Values& v, unsigned n) {
                for (unsigned i = 0; i < n; ++i)
                {
                    // For float the conversion may round before the product does: 16777217 becomes
                    // 16777216. For double every int converts exactly, which leaves one rounding.
                    const T product = static_cast<T>(v[0].as<int>()[i]) * v[1].as<T>()[i];
                    // Both comparisons fail for NaN, which then takes INT_MIN. In double the lower
                    // limit is exact, so -2147483648.5 passes and truncates to INT_MIN. In float
                    // it rounds to -2147483648, so that product itself is refused but gets the
                    // same INT_MIN from the other branch. The upper limit is exact in both types
                    // and keeps the cast within int.
                    v[2].as<int>()[i] = product > T(-2147483649.0) && product < T(2147483648.0)
                                            ? static_cast<int>(product)
                                            : INT_MIN;
                }
            },
            {{2, 0}}};
}

template <typename T>
std::vector<CrossCheckRow> rowsOf()
{
    std::vector<CrossCheckRow> rows = arithmeticRows<T>();
    // The temporary vector lives until the loop ends, so its rows can be moved out one by one.
    for (CrossCheckRow& row : bitRows<T>())
        rows.push_back(std::move(row));
    rows.push_back(intByRealRow<T>());
    return rows;
}

// The rows are added while this constant is initialised, with no call from elsewhere in the file.
// The && chain stops at the first call that returns false.
const bool registered = krn_test::addCrossCheckRows(rowsOf<float>()) && krn_test::addCrossCheckRows(rowsOf<double>()) &&
                        krn_test::addCrossCheckRows(integerScalarRows());
} // namespace

}  // namespace cross_check_elementwise_rows
