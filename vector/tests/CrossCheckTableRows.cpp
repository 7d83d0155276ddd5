// Cross-check rows of the table lookups and the quadratic interpolation. Main part and tail
// evaluate different formulas, the variants with FMA3 fuse their marked steps, and the wide
// variants return the last entry itself at the top of a lookup's main part: so the variants
// agree in classes of the same rounding and the same main step. Every finite result lies within
// the bound of its roundings (and of the rounded position) around the exact piecewise-linear or
// parabolic value.
#include "vector/tests/KernelCrossCheck.h"
#include "vector/tests/KernelModels.h"
#include "vector/tests/VariantSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace cross_check_table_rows {

namespace
{
using krn_test::arrayAt;
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::Stepped;
using krn_test::Values;
using krn_test::Variant;
namespace model = krn_tables_test;

model::TableArithmetic arithmeticOf(const Variant& v)
{
    return {v.fma, v.alignment > 16};
}

// Mostly uniform in [lo, hi], with whole numbers in that range and the special values mixed in.
template <typename T>
void drawPositions(T* p, std::size_t n, T lo, T hi, std::vector<T> specials, std::mt19937& engine)
{
    std::uniform_real_distribution<double> uniform(lo, hi);
    for (std::size_t i = 0; i < n; ++i)
    {
        const unsigned int kind = engine() % 16;
        if (kind == 0)
            p[i] = specials[engine() % specials.size()];
        else if (kind < 3)
            p[i] = std::floor(static_cast<T>(uniform(engine)));
        else
            p[i] = static_cast<T>(uniform(engine));
    }
}

template <typename T>
void drawTable(T* t, std::size_t m, std::mt19937& engine)
{
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (std::size_t i = 0; i < m; ++i)
        t[i] = static_cast<T>(uniform(engine));
}

template <typename T>
std::vector<T> tableOf(const Values& values, int array)
{
    const T* t = values[array].as<T>();
    return {t, t + values[array].size()};
}

template <typename T>
long double largestOf(const std::vector<T>& t, bool slopes)
{
    long double largest = 0;
    for (std::size_t i = slopes ? 1 : 0; i < t.size(); ++i)
        largest = std::max(
            largest, std::fabs(slopes ? static_cast<long double>(t[i]) - t[i - 1] : static_cast<long double>(t[i])));
    return largest;
}

// The lookup's value at the exact position q, held at the ends or continued along the end
// slopes (those the operation forms, rounded in T).
template <typename T>
long double lineThrough(const std::vector<T>& t, long double q, bool extrapolate)
{
    const std::size_t last = t.size() - 1;
    if (q <= 0)
        return extrapolate && last > 0 ? t[0] + q * static_cast<T>(t[1] - t[0]) : t[0];
    if (q >= last)
        return extrapolate ? t[last] + (q - last) * static_cast<T>(t[last] - t[last - 1]) : t[last];
    const auto k = static_cast<std::size_t>(q);
    const long double f = q - k;
    return (1 - f) * t[k] + f * t[k + 1];
}

// vTabi or vTabiExtrp over x, a table of m entries and out, at x·0.5 + 2.
template <typename T>
CrossCheckRow lookupRow(unsigned int m, bool extrapolate)
{
    const T scale = T(0.5), offset = T(2);
    const std::string name = std::string(extrapolate ? "vTabiExtrp" : "vTabi") + " m " + std::to_string(m) +
                             (sizeof(T) == sizeof(float) ? " float" : " double");
    CrossCheckRow row{name, std::vector<Kind>(3, krn_test::kindOf<T>()),
                      [m](unsigned int n) {
                          return std::vector<unsigned int>{n, m, n};
                      },
                      [=](const KRNSIMD& k, void* const* p, unsigned int n) {
                          if (extrapolate)
                              k.vTabiExtrp(arrayAt<T>(p, 0), scale, offset, arrayAt<T>(p, 1), m, arrayAt<T>(p, 2), n);
                          else
                              k.vTabi(arrayAt<T>(p, 0), scale, offset, arrayAt<T>(p, 1), m, arrayAt<T>(p, 2), n);
                      },
                      [=](const Variant& v, Values& values, unsigned int n) {
                          const std::vector<T> t = tableOf<T>(values, 1);
                          const unsigned int main = krn_test::mainPartOf<T>(v, Stepped::lookup, n);
                          const model::TableArithmetic a = arithmeticOf(v);
                          for (unsigned int i = 0; i < n; ++i)
                          {
                              const T q = model::mulAddIn(a, values[0].as<T>()[i], scale, offset);
                              values[2].as<T>()[i] = extrapolate ? model::tabiExtrpModel(t, q, i < main, a)
                                                                 : model::tabiModel(t, q, i < main, a);
                          }
                      }};
    row.aliases = {{2, 0}};
    const T hi = static_cast<T>(m - 1);
    row.values = [=](Values& values, std::uint32_t seed) {
        std::mt19937 engine(seed);
        const T inf = std::numeric_limits<T>::infinity();
        // Positions q from below the table to beyond its end, and on the whole entries.
        drawPositions<T>(values[0].as<T>(), values[0].size(), (-8 - offset) / scale, (hi + 8 - offset) / scale,
                         {std::numeric_limits<T>::quiet_NaN(), inf, -inf, -T(0), (hi - offset) / scale}, engine);
        drawTable(values[1].as<T>(), m, engine);
        std::fill_n(values[2].as<T>(), values[2].size(), T(0));
    };
    row.exact = [=](const Values& before, int array, std::size_t i, long double tiny, long double& exact,
                    long double& bound) {
        // Only the output has an exact value; the other arrays may be shorter than i.
        if (array != 2)
            return false;
        const long double x = before[0].as<T>()[i];
        if (!std::isfinite(x))
            return false;
        const std::vector<T> t = tableOf<T>(before, 1);
        const long double q = x * scale + offset;
        constexpr long double eps = std::numeric_limits<T>::epsilon();
        exact = lineThrough(t, q, extrapolate);
        // The position rounds up to twice, moving along a slope; the formulas round a few times
        // more, on the entries and, beyond the ends, on the continuation.
        const long double slope = largestOf(t, true);
        const long double reach = extrapolate ? std::fabs(q) * slope : 0;
        bound = 2 * eps * (std::fabs(x * scale) + std::fabs(offset)) * slope + 8 * eps * (largestOf(t, false) + reach) +
                4 * tiny;
        return true;
    };
    row.equivalenceClass = [](const Variant& v) { return krn_test::sameStepAndRounding<T>(v, Stepped::lookup); };
    return row;
}

// vInterpQuad over a table of 16 entries, positions and out.
template <typename T>
CrossCheckRow interpolationRow()
{
    constexpr unsigned int size = 16;
    CrossCheckRow row{std::string("vInterpQuad") + (sizeof(T) == sizeof(float) ? " float" : " double"),
                      std::vector<Kind>(3, krn_test::kindOf<T>()),
                      [](unsigned int n) {
                          return std::vector<unsigned int>{size, n, n};
                      },
                      [](const KRNSIMD& k, void* const* p, unsigned int n) {
                          k.vInterpQuad(arrayAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2), n);
                      },
                      [](const Variant& v, Values& values, unsigned int n) {
                          const std::vector<T> t = tableOf<T>(values, 0);
                          const unsigned int main = krn_test::mainPartOf<T>(v, Stepped::interpolation, n);
                          for (unsigned int i = 0; i < n; ++i)
                              values[2].as<T>()[i] = model::interpQuadModel(t, values[1].as<T>()[i], i < main,
                                                                            arithmeticOf(v));
                      }};
    row.aliases = {{2, 1}};
    row.values = [](Values& values, std::uint32_t seed) {
        std::mt19937 engine(seed);
        drawTable(values[0].as<T>(), size, engine);
        // Below the table the first parabola extrapolates; positions stay below size - 1.
        drawPositions<T>(values[1].as<T>(), values[1].size(), T(-3), T(size - 1.01),
                         {std::numeric_limits<T>::quiet_NaN(), -std::numeric_limits<T>::infinity(), -T(0), T(1)},
                         engine);
        std::fill_n(values[2].as<T>(), values[2].size(), T(0));
    };
    row.exact = [](const Values& before, int array, std::size_t i, long double tiny, long double& exact,
                   long double& bound) {
        if (array != 2)
            return false;
        const T p = before[1].as<T>()[i];
        if (!std::isfinite(p))
            return false;
        const T* t = before[0].as<T>();
        const int k = p >= 2 ? static_cast<int>(p) : 1;
        const long double d = static_cast<long double>(p) - k, l = d * d;
        exact = (l - d) / 2 * t[k - 1] + (1 - l) * t[k] + (l + d) / 2 * t[k + 1];
        // The offset d may round below the table, and every weight carries its error.
        const long double reach = (1 + std::fabs(d)) * (1 + std::fabs(d));
        bound = 32 * std::numeric_limits<T>::epsilon() * reach *
                    (std::fabs(static_cast<long double>(t[k - 1])) + std::fabs(static_cast<long double>(t[k])) +
                     std::fabs(static_cast<long double>(t[k + 1]))) +
                8 * tiny;
        return true;
    };
    row.equivalenceClass = [](const Variant& v) { return krn_test::sameStepAndRounding<T>(v, Stepped::interpolation); };
    return row;
}

template <typename T>
std::vector<CrossCheckRow> tableRows()
{
    // m = 1: every lookup is the one entry; m = 2: both end slopes are the one interval.
    return {lookupRow<T>(16, false), lookupRow<T>(1, false), lookupRow<T>(16, true), lookupRow<T>(2, true),
            interpolationRow<T>()};
}

const bool registered = krn_test::addCrossCheckRows(tableRows<float>()) &&
                        krn_test::addCrossCheckRows(tableRows<double>());
} // namespace

}  // namespace cross_check_table_rows
