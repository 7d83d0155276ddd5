// Cross-check rows of the multiply-add family, the crossfade and the mid/side pair. Where a
// product meets a sum, the variants with FMA3 fuse the marked step (one class) and the others
// round the product first (another class); the crossfade's main part and tail round the same
// formula in two orders, so its classes also follow the main loop's step.
#include "vector/tests/KernelCrossCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace cross_check_multiply_add_rows {

namespace
{
using krn_test::CrossCheckRow;
using krn_test::ElementwiseOp;
using krn_test::formulaOp;
using krn_test::rowOf;
using krn_test::scalarAs;
using krn_test::text;
using krn_test::Values;
using krn_test::Variant;

template <typename T>
using Call = std::function<void(const KRNSIMD&, T* const*, unsigned int)>;

// a·b + c and a·b - c rounded once. Only the separately rounded formulas are evaluated in long
// double and on bounds, but every formula is compiled for them, so they take the exact sum there.
template <typename N>
N fusedMulAdd(N a, N b, N c)
{
    if constexpr (std::is_same_v<N, float> || std::is_same_v<N, double>)
        return std::fma(a, b, c);
    else
        return a * b + c;
}
template <typename N>
N fusedMulSub(N a, N b, N c)
{
    if constexpr (std::is_same_v<N, float> || std::is_same_v<N, double>)
        return std::fma(a, b, -c);
    else
        return a * b - c;
}

// The variants with FMA3 take the fused model; every variant's result lies within the bound of
// the separately rounded formula, which has more roundings.
template <typename T>
CrossCheckRow fusedRow(const ElementwiseOp<T>& separately, const ElementwiseOp<T>& fused,
                       std::function<int(const Variant&)> step = krn_test::anyStep)
{
    CrossCheckRow row = rowOf(separately, step);
    row.model = [roundedFirst = row.model, fusedModel = rowOf(fused, step).model](const Variant& v, Values& values,
                                                                                  unsigned int n) {
        (v.fma ? fusedModel : roundedFirst)(v, values, n);
    };
    row.equivalenceClass = [](const Variant& v) { return v.fma ? 1 : 0; };
    return row;
}

template <typename T>
std::vector<CrossCheckRow> multiplyAddRows()
{
    // Nothing fused in any variant: the sum, difference or first product is rounded first.
    std::vector<CrossCheckRow> rows = {
        rowOf(formulaOp<T, 3>("vAddMul", 0, 3,
                              Call<T>([](auto& k, T* const* p, unsigned n) { k.vAddMul(p[0], p[1], p[2], p[3], n); }),
                              [](auto a, auto b, auto c) { return (a + b) * c; }),
              krn_test::anyStep),
        rowOf(formulaOp<T, 3>("vSubMul", 0, 3,
                              Call<T>([](auto& k, T* const* p, unsigned n) { k.vSubMul(p[0], p[1], p[2], p[3], n); }),
                              [](auto a, auto b, auto c) { return (a - b) * c; }),
              krn_test::anyStep),
        rowOf(formulaOp<T, 3>("vMulMul", 0, 3,
                              Call<T>([](auto& k, T* const* p, unsigned n) { k.vMulMul(p[0], p[1], p[2], p[3], n); }),
                              [](auto a, auto b, auto c) { return (a * b) * c; }),
              krn_test::anyStep),
    };

    const Call<T> mulAdd = [](auto& k, T* const* p, unsigned n) { k.vMulAdd(p[0], p[1], p[2], p[3], n); };
    rows.push_back(fusedRow(
        formulaOp<T, 3>("vMulAdd", 0, 3, mulAdd, [](auto a, auto b, auto c) { return a * b + c; }),
        formulaOp<T, 3>("vMulAdd", 0, 3, mulAdd, [](auto a, auto b, auto c) { return fusedMulAdd(a, b, c); })));
    const Call<T> mulSub = [](auto& k, T* const* p, unsigned n) { k.vMulSub(p[0], p[1], p[2], p[3], n); };
    rows.push_back(fusedRow(
        formulaOp<T, 3>("vMulSub", 0, 3, mulSub, [](auto a, auto b, auto c) { return a * b - c; }),
        formulaOp<T, 3>("vMulSub", 0, 3, mulSub, [](auto a, auto b, auto c) { return fusedMulSub(a, b, c); })));
    // Two products: c·d is rounded on its own, a·b enters the fused step.
    const Call<T> mulMulAdd = [](auto& k, T* const* p, unsigned n) { k.vMulMulAdd(p[0], p[1], p[2], p[3], p[4], n); };
    rows.push_back(fusedRow(
        formulaOp<T, 4>("vMulMulAdd", 0, 4, mulMulAdd, [](auto a, auto b, auto c, auto d) { return a * b + c * d; }),
        formulaOp<T, 4>("vMulMulAdd", 0, 4, mulMulAdd,
                        [](auto a, auto b, auto c, auto d) { return fusedMulAdd(a, b, c * d); })));
    const Call<T> mulMulSub = [](auto& k, T* const* p, unsigned n) { k.vMulMulSub(p[0], p[1], p[2], p[3], p[4], n); };
    rows.push_back(fusedRow(
        formulaOp<T, 4>("vMulMulSub", 0, 4, mulMulSub, [](auto a, auto b, auto c, auto d) { return a * b - c * d; }),
        formulaOp<T, 4>("vMulMulSub", 0, 4, mulMulSub,
                        [](auto a, auto b, auto c, auto d) { return fusedMulSub(a, b, c * d); })));

    // Scalar operands: ordinary ones and special ones.
    const std::pair<T, T> scalarPairs[] = {{T(0.7071), T(-1.25)},
                                           {-T(0), std::numeric_limits<T>::infinity()},
                                           {krn_test::ValueSource<T>::quietNaN(0x3), T(3)}};
    // Named copies, not structured bindings: clang 14 cannot capture a binding in a lambda.
    for (const auto& pair : scalarPairs)
    {
        const T s1 = pair.first;
        const T s2 = pair.second;
        const std::string with = " by " + text(s1) + " and " + text(s2);
        rows.push_back(rowOf(formulaOp<T, 2>("vSubsMul" + with, 0, 2, Call<T>([s1](auto& k, T* const* p, unsigned n) {
                                                 k.vSubsMul(p[0], p[1], s1, p[2], n);
                                             }),
                                             [s1](auto a, auto b) { return (a - b) * scalarAs<decltype(a)>(s1); }),
                             krn_test::anyStep));

        const Call<T> sMulAdd = [s1](auto& k, T* const* p, unsigned n) { k.vsMulAdd(p[0], s1, p[1], p[2], n); };
        rows.push_back(fusedRow(formulaOp<T, 2>("vsMulAdd" + with, 0, 2, sMulAdd,
                                                [s1](auto a, auto b) { return a * scalarAs<decltype(a)>(s1) + b; }),
                                formulaOp<T, 2>("vsMulAdd" + with, 0, 2, sMulAdd, [s1](auto a, auto b) {
                                    return fusedMulAdd(a, scalarAs<decltype(a)>(s1), b);
                                })));

        const Call<T> sMulsAdd = [s1, s2](auto& k, T* const* p, unsigned n) { k.vsMulsAdd(p[0], s1, s2, p[1], n); };
        rows.push_back(fusedRow(
            formulaOp<T, 1>("vsMulsAdd" + with, 0, 1, sMulsAdd,
                            [s1, s2](auto a) { return a * scalarAs<decltype(a)>(s1) + scalarAs<decltype(a)>(s2); }),
            formulaOp<T, 1>("vsMulsAdd" + with, 0, 1, sMulsAdd, [s1, s2](auto a) {
                return fusedMulAdd(a, scalarAs<decltype(a)>(s1), scalarAs<decltype(a)>(s2));
            })));

        const Call<T> sMulsMulAdd = [s1, s2](auto& k, T* const* p, unsigned n) {
            k.vsMulsMulAdd(p[0], s1, p[1], s2, p[2], n);
        };
        rows.push_back(fusedRow(formulaOp<T, 2>("vsMulsMulAdd" + with, 0, 2, sMulsMulAdd,
                                                [s1, s2](auto a, auto b) {
                                                    return a * scalarAs<decltype(a)>(s1) +
                                                           b * scalarAs<decltype(a)>(s2);
                                                }),
                                formulaOp<T, 2>("vsMulsMulAdd" + with, 0, 2, sMulsMulAdd, [s1, s2](auto a, auto b) {
                                    return fusedMulAdd(a, scalarAs<decltype(a)>(s1), b * scalarAs<decltype(a)>(s2));
                                })));
    }
    return rows;
}

// The crossfade's main loop: two registers of 16 bytes in the reference, of 32 in every wide
// variant (AVX-512 keeps 256-bit registers here).
template <typename T>
int crossfadeStep(const Variant& v)
{
    return 2 * static_cast<int>(std::min(v.alignment, 32u) / sizeof(T));
}

template <typename T>
CrossCheckRow crossfadeRow()
{
    const Call<T> call = [](auto& k, T* const* p, unsigned n) { k.vCrossfade(p[0], p[1], p[2], p[3], n); };
    CrossCheckRow row = fusedRow(
        formulaOp<T, 3>(
            "vCrossfade", 0, 3, call, [](auto a, auto b, auto x) { return (a * x + b) - b * x; },
            [](auto a, auto b, auto x) { return (a * x - b * x) + b; }),
        formulaOp<T, 3>(
            "vCrossfade", 0, 3, call, [](auto a, auto b, auto x) { return fusedMulAdd(-b, x, fusedMulAdd(a, x, b)); },
            [](auto a, auto b, auto x) { return b + fusedMulSub(a, x, b * x); }),
        crossfadeStep<T>);
    row.equivalenceClass = [](const Variant& v) { return v.fma ? 2 : v.alignment == 16 ? 0 : 1; };
    return row;
}

// Sum and difference into two arrays, halved after their rounding when the flag is set; either
// output may be either input.
template <typename T>
CrossCheckRow midSideRow(bool halve)
{
    ElementwiseOp<T> op{std::string("vMidSide") + (halve ? " halved" : ""),
                        4,
                        0,
                        -1,
                        [halve](auto& k, T* const* p, unsigned n) { k.vMidSide(p[0], p[1], p[2], p[3], n, halve); },
                        [halve](const T* v, T* r, bool) {
                            const T scale = halve ? T(0.5) : T(1);
                            r[2] = (v[0] + v[1]) * scale;
                            r[3] = (v[0] - v[1]) * scale;
                        },
                        {}};
    CrossCheckRow row = rowOf(op, krn_test::anyStep);
    row.aliases = {{2, 0}, {2, 1}, {3, 0}, {3, 1}};
    row.exact = [halve](const Values& before, int array, std::size_t i, long double tiny, long double& exact,
                        long double& bound) {
        if (array < 2)
            return false;
        const long double a = before[0].as<T>()[i], b = before[1].as<T>()[i];
        const long double sum = array == 2 ? a + b : a - b;
        // A sum beyond the largest value overflows before the halving (the model checked it).
        if (!std::isfinite(sum) || std::fabs(sum) > std::numeric_limits<T>::max())
            return false;
        exact = halve ? sum / 2 : sum;
        bound = (halve ? 2 : 1) * ((std::fabs(a) + std::fabs(b)) * std::numeric_limits<T>::epsilon() + tiny);
        return true;
    };
    return row;
}

template <typename T>
std::vector<CrossCheckRow> rowsOf()
{
    std::vector<CrossCheckRow> rows = multiplyAddRows<T>();
    rows.push_back(crossfadeRow<T>());
    rows.push_back(midSideRow<T>(false));
    rows.push_back(midSideRow<T>(true));
    return rows;
}

const bool registered = krn_test::addCrossCheckRows(rowsOf<float>()) && krn_test::addCrossCheckRows(rowsOf<double>());
} // namespace

}  // namespace cross_check_multiply_add_rows
