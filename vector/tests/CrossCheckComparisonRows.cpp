// Cross-check rows of the bounds, thresholds, maxima, copied signs and the sign split, and of
// the integer parts and triangle waves. Every variant computes each element by the same rule in
// the main part and the tail, so all variants form one class; the comparisons only choose and
// move bits, so NaN payloads must come through as well.
#include "vector/tests/KernelCrossCheck.h"
#include "vector/tests/KernelModels.h"

#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <limits>

namespace cross_check_comparison_rows {

namespace
{
using krn_test::CrossCheckRow;
using krn_test::ElementwiseOp;
using krn_test::rowOf;
using krn_test::text;
namespace model = krn_tables_test;

template <typename T>
T nan(std::uint64_t payload)
{
    return krn_test::ValueSource<T>::quietNaN(payload);
}

// A row of an operation out = rule(x) or rule(a, b) over arrays of T: the output is the last array.
template <typename T, typename Rule>
CrossCheckRow ruleRow(std::string name, int inputs, std::function<void(const KRNSIMD&, T* const*, unsigned int)> call,
                      Rule rule, bool exactBits)
{
    ElementwiseOp<T> op{std::move(name),
                        inputs + 1,
                        0,
                        inputs,
                        std::move(call),
                        [rule, inputs](const T* v, T* r, bool) {
                            if (inputs == 1)
                                r[1] = rule(v[0], v[0]);
                            else
                                r[2] = rule(v[0], v[1]);
                        },
                        {}};
    CrossCheckRow row = rowOf(op, krn_test::anyStep);
    row.exactBits = exactBits;
    return row;
}

// The element as the processor reads it: under denormals-are-zero a denormal is a zero of its
// sign. The maximum, minimum and rounding instructions then work on, and return, that zero; a
// comparison that only selects (a blend) still passes the element's own bits. The models' plain
// C++ comparisons follow the mode by themselves, their maths-library roundings do not.
template <typename T>
T asRead(T x)
{
    // Told apart on the bits: under the mode, floating-point tests would see a zero already.
    using Bits = krn_test::BitsOf<T>;
    const Bits magnitude = std::bit_cast<Bits>(std::fabs(x));
    const bool denormal = magnitude != 0 && magnitude < std::bit_cast<Bits>(std::numeric_limits<T>::min());
    const bool denormalsAreZero = (_mm_getcsr() & 0x40) != 0;
    return denormalsAreZero && denormal ? std::copysign(T(0), x) : x;
}

template <typename T>
std::vector<CrossCheckRow> comparisonRows()
{
    using Call = std::function<void(const KRNSIMD&, T* const*, unsigned int)>;
    std::vector<CrossCheckRow> rows = {
        ruleRow<T>(
            "vCopySign", 2, Call([](auto& k, T* const* p, unsigned n) { k.vCopySign(p[0], p[1], p[2], n); }),
            [](T a, T b) { return std::copysign(a, b); }, true),
        ruleRow<T>(
            "vMax", 2, Call([](auto& k, T* const* p, unsigned n) { k.vMax(p[0], p[1], p[2], n); }),
            [](T a, T b) { return model::sseMax(asRead(a), asRead(b)); }, true),
        ruleRow<T>(
            "vMaxMag", 2, Call([](auto& k, T* const* p, unsigned n) { k.vMaxMag(p[0], p[1], p[2], n); }),
            [](T a, T b) { return model::sseMax(std::fabs(asRead(a)), std::fabs(asRead(b))); }, true),
    };
    // Bounds in order, reversed, at signed zeros and NaN.
    const T inf = std::numeric_limits<T>::infinity();
    const std::pair<T, T> bounds[] = {{T(-0.5), T(0.75)}, {T(1), T(-1)},       {T(0), T(1)},
                                      {-T(0), T(0)},      {nan<T>(0x5), T(1)}, {T(-1), nan<T>(0x6)}};
    // Named copies, not structured bindings: clang 14 cannot capture a binding in a lambda.
    for (const auto& bound : bounds)
    {
        const T lo = bound.first;
        const T hi = bound.second;
        rows.push_back(ruleRow<T>(
            "vClip from " + text(lo) + " to " + text(hi), 1,
            Call([lo, hi](auto& k, T* const* p, unsigned n) { k.vClip(p[0], lo, hi, p[1], n); }),
            [lo, hi](T x, T) { return model::clipModel(asRead(x), lo, hi); }, true));
    }
    for (const T t : {T(0.25), T(0), -T(0), T(-0.5), -inf, nan<T>(0x7)})
    {
        const std::string at = " at " + text(t) + (std::signbit(t) && t == 0 ? " (-0)" : "");
        rows.push_back(ruleRow<T>(
            "vThreshold" + at, 1, Call([t](auto& k, T* const* p, unsigned n) { k.vThreshold(p[0], t, p[1], n); }),
            [t](T x, T) { return model::thresholdModel(x, t); }, true));
        rows.push_back(ruleRow<T>(
            "vSignedThreshold" + at, 1,
            Call([t](auto& k, T* const* p, unsigned n) { k.vSignedThreshold(p[0], t, p[1], n); }),
            [t](T x, T) { return model::signedThresholdModel(asRead(x), t); }, true));
        for (const T c : {T(1.5), -T(0), nan<T>(0x9)})
            rows.push_back(ruleRow<T>(
                "vThreshSignedConst" + at + " of " + text(c) + (std::signbit(c) ? " (negative)" : ""), 1,
                Call([t, c](auto& k, T* const* p, unsigned n) { k.vThreshSignedConst(p[0], t, c, p[1], n); }),
                [t, c](T x, T) { return model::threshSignedConstModel(x, t, c); }, true));
    }
    // Two outputs: either may be the input array itself.
    for (bool magnitude : {false, true})
    {
        ElementwiseOp<T> op{
            std::string("vSignSplit") + (magnitude ? " magnitude" : ""),
            3,
            0,
            -1,
            [magnitude](auto& k, T* const* p, unsigned n) { k.vSignSplit(p[0], p[1], p[2], n, magnitude); },
            [magnitude](const T* v, T* r, bool) {
                const auto [pos, neg] = model::signSplitModel(v[0], magnitude);
                r[1] = pos;
                r[2] = neg;
            },
            {}};
        rows.push_back(rowOf(op, krn_test::anyStep));
        rows.back().aliases = {{1, 0}, {2, 0}};
        rows.back().exactBits = true;
    }
    return rows;
}

// The distance of y to its nearest integer (a tie either way gives the same), exactly.
template <typename T>
T fromNearestInteger(T y)
{
    return std::fabs(y - std::nearbyint(y));
}

template <typename T>
std::vector<CrossCheckRow> roundingRows()
{
    using Call = std::function<void(const KRNSIMD&, T* const*, unsigned int)>;
    std::vector<CrossCheckRow> rows = {
        ruleRow<T>(
            "vFloor", 1, Call([](auto& k, T* const* p, unsigned n) { k.vFloor(p[0], p[1], n); }),
            [](T x, T) { return std::floor(asRead(x)); }, false),
        ruleRow<T>(
            "vFrac", 1, Call([](auto& k, T* const* p, unsigned n) { k.vFrac(p[0], p[1], n); }),
            [](T x, T) { return asRead(x) - std::trunc(asRead(x)); }, false),
        ruleRow<T>(
            "vTriNorm", 1, Call([](auto& k, T* const* p, unsigned n) { k.vTriNorm(p[0], p[1], n); }),
            [](T x, T) {
                const T d = fromNearestInteger(asRead(x));
                return d + d;
            },
            false),
    };
    // y = x·b rounded, then |y - nearest(y)|·(a + a) rounded.
    const std::pair<T, T> waves[] = {{T(0.8), T(1.3)}, {T(1), T(1)}, {T(-2), T(0.5)}, {T(3), T(0)}, {T(0.5), T(1e-30)}};
    for (const auto& wave : waves)
    {
        const T a = wave.first;
        const T b = wave.second;
        rows.push_back(ruleRow<T>(
            "vTri of " + text(a) + " at " + text(b), 1,
            Call([a, b](auto& k, T* const* p, unsigned n) { k.vTri(p[0], a, b, p[1], n); }),
            [a, b](T x, T) { return fromNearestInteger(x * b) * (a + a); }, false));
    }
    return rows;
}

template <typename T>
std::vector<CrossCheckRow> rowsOf()
{
    std::vector<CrossCheckRow> rows = comparisonRows<T>();
    for (CrossCheckRow& row : roundingRows<T>())
        rows.push_back(std::move(row));
    return rows;
}

const bool registered = krn_test::addCrossCheckRows(rowsOf<float>()) && krn_test::addCrossCheckRows(rowsOf<double>());
} // namespace

}  // namespace cross_check_comparison_rows
