// Cross-check rows of the biquad cascade, the polynomial and the index sort. The cascade and
// the polynomial run the same steps in every variant, fused into the multiply-add steps where
// the variant has FMA3 (the cascade's a2·y always rounded on its own); the index sort gives
// one permutation in every variant, NaN keys and ties included.
#include "vector/tests/CrossCheckSums.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace cross_check_filter_rows {

namespace
{
using krn_test::arrayAt;
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::Values;
using krn_test::Variant;

int byFusion(const Variant& v)
{
    return v.fma ? 1 : 0;
}

template <typename T>
std::vector<T> valuesIn(const Values& values, int a)
{
    return {values[a].as<T>(), values[a].as<T>() + values[a].size()};
}

template <typename T>
void uniformIn(Values& values, int a, T lo, T hi, std::uint32_t seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<T> dist(lo, hi);
    for (std::size_t i = 0; i < values[a].size(); ++i)
        arrayAt<T>(values, a)[i] = dist(engine);
}

// Samples, 6 coefficients and 2 states per section. The feedback coefficients stay within
// [-0.5, 0.5], so every section is stable; a0 is a NaN, which must never be read.
template <typename T>
CrossCheckRow biquadRow(unsigned int sections)
{
    CrossCheckRow row{"vBiquadProcess sections " + std::to_string(sections),
                      std::vector<Kind>(3, krn_test::kindOf<T>()),
                      [sections](unsigned int n) {
                          return std::vector<unsigned int>{n, 6 * sections, 2 * sections};
                      },
                      [sections](const KRNSIMD& k, void* const* p, unsigned int n) {
                          k.vBiquadProcess(arrayAt<T>(p, 0), n, arrayAt<T>(p, 1), arrayAt<T>(p, 2), sections);
                      },
                      [sections](const Variant& v, Values& values, unsigned int n) {
                          krn_test::biquadModel(v.fma, arrayAt<T>(values, 0), n, arrayAt<T>(values, 1),
                                                arrayAt<T>(values, 2), sections);
                      }};
    row.values = [](Values& values, std::uint32_t seed) {
        krn_test::sumValues<T>(values, seed);
        uniformIn<T>(values, 1, T(-0.5), T(0.5), seed + 1);
        uniformIn<T>(values, 2, T(-1), T(1), seed + 2);
        for (std::size_t j = 3; j < values[1].size(); j += 6)
            arrayAt<T>(values, 1)[j] = std::numeric_limits<T>::quiet_NaN();
    };
    row.equivalenceClass = byFusion;
    return row;
}

// x, m coefficients and the output (or x itself, in place).
template <typename T>
CrossCheckRow polynomialRow(unsigned int m, bool inPlace)
{
    CrossCheckRow row{"vPoly m " + std::to_string(m) + (inPlace ? " in place" : ""),
                      std::vector<Kind>(3, krn_test::kindOf<T>()),
                      [m](unsigned int n) {
                          return std::vector<unsigned int>{n, m, n};
                      },
                      [m](const KRNSIMD& k, void* const* p, unsigned int n) {
                          k.vPoly(arrayAt<T>(p, 0), arrayAt<T>(p, 1), m, arrayAt<T>(p, 2), n);
                      },
                      [](const Variant& v, Values& values, unsigned int n) {
                          const std::vector<T> c = valuesIn<T>(values, 1);
                          for (unsigned int i = 0; i < n; ++i)
                              arrayAt<T>(values, 2)[i] = krn_test::polynomialModel(v.fma, arrayAt<T>(values, 0)[i], c);
                      }};
    if (inPlace)
        row.aliases = {{2, 0}};
    // Powers up to the 64th of x within [-1.5, 1.5] stay finite; the harness's special values
    // come in through sumValues.
    row.values = [](Values& values, std::uint32_t seed) {
        krn_test::sumValues<T>(values, seed);
        for (std::size_t i = 0; i < values[0].size(); ++i)
            if (std::isfinite(arrayAt<T>(values, 0)[i]))
                arrayAt<T>(values, 0)[i] = std::fmod(arrayAt<T>(values, 0)[i], T(1.5));
        uniformIn<T>(values, 1, T(-1), T(1), seed + 1);
    };
    row.equivalenceClass = byFusion;
    return row;
}

// Keys from a few values with many repeats, signed zeros and NaNs of both signs: the one
// permutation is that of a stable sort by (is NaN, key), the key negated when descending.
template <typename T>
CrossCheckRow sortRow(bool ascending)
{
    CrossCheckRow row{std::string("vSortIndex ") + (ascending ? "ascending" : "descending"),
                      {krn_test::kindOf<T>(), Kind::i32},
                      {},
                      [ascending](const KRNSIMD& k, void* const* p, unsigned int n) {
                          k.vSortIndex(arrayAt<T>(p, 0), arrayAt<int>(p, 1), n, ascending);
                      },
                      [ascending](const Variant&, Values& values, unsigned int n) {
                          const T* keys = arrayAt<T>(values, 0);
                          int* idx = arrayAt<int>(values, 1);
                          for (unsigned int i = 0; i < n; ++i)
                              idx[i] = static_cast<int>(i);
                          const auto rank = [&](int i) {
                              const T k = keys[i];
                              return std::make_tuple(std::isnan(k), std::isnan(k) ? T(0) : ascending ? k : -k);
                          };
                          std::stable_sort(idx, idx + n, [&](int a, int b) { return rank(a) < rank(b); });
                      }};
    row.values = [](Values& values, std::uint32_t seed) {
        std::mt19937 engine(seed);
        const T choices[] = {T(-2.5),
                             T(-1),
                             -T(0),
                             T(0),
                             T(0.75),
                             T(3),
                             std::numeric_limits<T>::infinity(),
                             std::numeric_limits<T>::quiet_NaN(),
                             -std::numeric_limits<T>::quiet_NaN()};
        for (std::size_t i = 0; i < values[0].size(); ++i)
            arrayAt<T>(values, 0)[i] = choices[engine() % std::size(choices)];
    };
    return row;
}

template <typename T>
std::vector<CrossCheckRow> filterRows(const std::string& type)
{
    // The cascade runs a few sections per pass over the block: 7 takes more than one pass.
    std::vector<CrossCheckRow> rows = {biquadRow<T>(1),  biquadRow<T>(3),   biquadRow<T>(7),
                                       sortRow<T>(true), sortRow<T>(false), polynomialRow<T>(4, true)};
    // Up to the 64 coefficients of the broadcast table and beyond it, and none.
    for (unsigned int m : {0u, 1u, 5u, 64u, 65u})
        rows.push_back(polynomialRow<T>(m, false));
    for (CrossCheckRow& row : rows)
        row.name += " " + type;
    return rows;
}

const bool registered = krn_test::addCrossCheckRows(filterRows<float>("float")) &&
                        krn_test::addCrossCheckRows(filterRows<double>("double"));
} // namespace

}  // namespace cross_check_filter_rows
