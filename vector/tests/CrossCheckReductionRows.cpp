// Cross-check rows of the reductions: each variant sums in its own order (its lanes, its
// accumulators, the fold of 512-bit registers, fused or rounded products, where the tail
// enters), and every result lies within the bound of any order of summation around the exact
// sum.
#include "vector/tests/CrossCheckSums.h"

#include <string>

namespace cross_check_reduction_rows {

namespace
{
using krn_test::arrayAt;
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::shapeOf;
using krn_test::Summed;
using krn_test::Values;
using krn_test::Variant;

using Call = std::function<void(const KRNSIMD&, void* const*, unsigned int)>;
using Model = std::function<void(const Variant&, Values&, unsigned int)>;
using Exact = std::function<bool(const Values&, int, std::size_t, long double, long double&, long double&)>;

// inputs arrays of n elements followed by `results` arrays of one element.
CrossCheckRow reductionRow(std::string name, Kind kind, int inputs, int results, Call call, Model model, Exact exact,
                           std::function<int(const Variant&)> equivalenceClass)
{
    // Inputs come first, so array indices below `inputs` are read and the rest are results:
    // dotProduct2, with 3 inputs and 2 results, has its results at 3 and 4. The call, the model
    // and the exact check of a row all rely on this numbering.
    CrossCheckRow row{std::move(name), std::vector<Kind>(inputs + results, kind),
                      [inputs, results](unsigned int n) {
                          std::vector<unsigned int> sizes(inputs, n);
                          // The resize keeps the n-sized inputs and appends ones: 3 inputs and 2
                          // results at n = 100 give {100, 100, 100, 1, 1}. A result keeps its one
                          // element even when n is 0.
                          sizes.resize(inputs + results, 1);
                          return sizes;
                      },
                      std::move(call), std::move(model)};
    row.exact = std::move(exact);
    row.equivalenceClass = std::move(equivalenceClass);
    return row;
}

// The sum of factors(values, i) over the n inputs, in the order of the variant's shape.
template <typename T, typename Factors>
T sumIn(const Variant& v, Summed op, bool separateTail, const Values& values, unsigned int n, Factors factors)
{
    // The factor pairs are handed over unmultiplied, so whether a product is rounded or fused is
    // left to the summation.
    return krn_test::orderedSum<T>(n, shapeOf<T>(v, op), separateTail,
                                   [&](unsigned int i) { return factors(values, i); });
}

// x as both factors, so a sum of squares goes through the same path as a dot product.
template <typename T>
std::pair<T, T> squareOf(const Values& values, unsigned int i)
{
    const T x = values[0].as<T>()[i];
    return {x, x};
}

// The factor 1 turns a plain sum into a sum of products; x·1 is exact, so it adds no rounding,
// fused or not.
template <typename T>
std::pair<T, T> valueOf(const Values& values, unsigned int i)
{
    return {values[0].as<T>()[i], T(1)};
}

// Exact value and bound of result array `resultArray` = (sum of factors) / divisor(n).
template <typename T, typename Factors>
Exact exactSum(int resultArray, Factors factors, bool mean)
{
    // Captured by copy, because the returned function outlives this call.
    return [resultArray, factors, mean](const Values& before, int array, std::size_t, long double tiny,
                                        long double& exact, long double& bound) {
        const auto n = static_cast<unsigned int>(before[0].size());
        // A mean of nothing is 0/0 and has no exact value. A plain sum at n = 0 goes on: its exact
        // value is 0 and its bound 4·tiny, from a depth of 2.
        if (array != resultArray || (mean && n == 0))
            return false;
        // The division of a mean rounds once more.
        const bool finite = krn_test::sumWithBound<T>(
            n, [&](unsigned int i) { return factors(before, i); }, mean ? 1 : 0, tiny, exact, bound);
        // Sum and bound shrink alike: four terms adding up to 10 give 2.5 and a quarter of the
        // bound. The absolute part, 2·(n + 3)·tiny / n, stays above 2·tiny and so still covers the
        // division's own rounding near zero.
        if (mean)
        {
            exact /= n;
            bound /= n;
        }
        return finite;
    };
}

// Each row names one Summed operation for both its model and its equivalence class. The two must
// agree, or variants grouped as equal would be modelled with different orders of summation.
template <typename T>
std::vector<CrossCheckRow> reductionRows(const std::string& type)
{
    constexpr Kind R = krn_test::kindOf<T>();
    const auto square = squareOf<T>;
    const auto value = valueOf<T>;
    // Picks the two arrays whose elements are multiplied. dotProduct2 uses (0, 2) and (1, 2), so
    // array 2 is the operand both of its sums share.
    const auto product = [](int a, int b) {
        return [a, b](const Values& values, unsigned int i) {
            return std::pair{values[a].as<T>()[i], values[b].as<T>()[i]};
        };
    };
    std::vector<CrossCheckRow> rows = {
        reductionRow(
            "mean", R, 1, 1,
            [](const KRNSIMD& k, void* const* p, unsigned n) { k.mean(arrayAt<T>(p, 0), arrayAt<T>(p, 1), n); },
            [=](const Variant& v, Values& a, unsigned n) {
                *arrayAt<T>(a, 1) = sumIn<T>(v, Summed::mean, false, a, n, value) / static_cast<T>(n);
            },
            exactSum<T>(1, value, true), krn_test::sameShape<T>(Summed::mean)),
        reductionRow(
            "sumSq", R, 1, 1,
            [](const KRNSIMD& k, void* const* p, unsigned n) { k.sumSq(arrayAt<T>(p, 0), arrayAt<T>(p, 1), n); },
            [=](const Variant& v, Values& a, unsigned n) {
                *arrayAt<T>(a, 1) = sumIn<T>(v, Summed::sumSq, true, a, n, square);
            },
            exactSum<T>(1, square, false), krn_test::sameShape<T>(Summed::sumSq)),
        // The variant's own sum of squares, divided.
        reductionRow(
            "meanSq", R, 1, 1,
            [](const KRNSIMD& k, void* const* p, unsigned n) { k.meanSq(arrayAt<T>(p, 0), arrayAt<T>(p, 1), n); },
            [=](const Variant& v, Values& a, unsigned n) {
                *arrayAt<T>(a, 1) = sumIn<T>(v, Summed::sumSq, true, a, n, square) / static_cast<T>(n);
            },
            exactSum<T>(1, square, true), krn_test::sameShape<T>(Summed::sumSq)),
        reductionRow(
            "dotProduct", R, 2, 1,
            [](const KRNSIMD& k, void* const* p, unsigned n) {
                k.dotProduct(arrayAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2), n);
            },
            [=](const Variant& v, Values& a, unsigned n) {
                *arrayAt<T>(a, 2) = sumIn<T>(v, Summed::dot, true, a, n, product(0, 1));
            },
            exactSum<T>(2, product(0, 1), false), krn_test::sameShape<T>(Summed::dot)),
        reductionRow(
            "dotProduct2", R, 3, 2,
            [](const KRNSIMD& k, void* const* p, unsigned n) {
                k.dotProduct2(arrayAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2), arrayAt<T>(p, 3), arrayAt<T>(p, 4),
                              n);
            },
            [=](const Variant& v, Values& a, unsigned n) {
                *arrayAt<T>(a, 3) = sumIn<T>(v, Summed::dot, true, a, n, product(0, 2));
                *arrayAt<T>(a, 4) = sumIn<T>(v, Summed::dot, true, a, n, product(1, 2));
            },
            [first = exactSum<T>(3, product(0, 2), false),
             second = exactSum<T>(4, product(1, 2), false)](const Values& before, int array, std::size_t i,
                                                            long double tiny, long double& exact, long double& bound) {
                // Each check declines every array but its own, so at most one of them answers. If
                // the first rejects array 3 for a term that is not finite, the second declines it
                // too and the result stays false.
                return first(before, array, i, tiny, exact, bound) || second(before, array, i, tiny, exact, bound);
            },
            krn_test::sameShape<T>(Summed::dot)),
    };
    for (CrossCheckRow& row : rows)
    {
        row.name += " " + type;
        // Apart from the special values, these inputs stay within 1024 in magnitude, so a product
        // is at most 2^20 and the sums remain far below the limit at which sumWithBound gives up.
        row.values = krn_test::sumValues<T>;
    }
    return rows;
}

// Runs during static initialization; the double rows are added only if adding the float rows
// yields true.
const bool registered = krn_test::addCrossCheckRows(reductionRows<float>("float")) &&
                        krn_test::addCrossCheckRows(reductionRows<double>("double"));
} // namespace

}  // namespace cross_check_reduction_rows
