#pragma once

// What the cross-check rows of the sums share (reductions, FIR kernels, biquad cascade,
// polynomial): test values under which sums stay finite, the classes of variants that sum in
// the same order, and the bound of any order of summation around the exact sum of a row's terms.

#include "vector/tests/KernelArrayHarness.h"
#include "vector/tests/KernelCrossCheck.h"
#include "testing/SumOrderModels.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace krn_test
{
// Finite values of mixed magnitudes and both signs, one in 32 of them denormal or near the
// smallest normal (so that the denormal modes matter) and, in every other array, one special
// value of the harness's mix (an infinity, a NaN, a signed zero, ...) at a random place.
template <typename T>
void sumValues(Values& values, std::uint32_t seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<T> mantissa(T(-4), T(4));
    for (std::size_t a = 0; a < values.size(); ++a)
    {
        T* v = values[a].template as<T>();
        const std::size_t n = values[a].size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const bool tiny = engine() % 32 == 0;
            const int exponent = tiny ? std::numeric_limits<T>::min_exponent - static_cast<int>(engine() % 8)
                                      : static_cast<int>(engine() % 17) - 8;
            v[i] = std::ldexp(mantissa(engine), exponent);
        }
        if (n != 0 && engine() % 2 == 0)
            v[engine() % n] = ValueSource<T>(seed + static_cast<std::uint32_t>(a), Spread::moderate).next();
    }
}

// Variants that order the sum alike: equal shapes must give equal bits.
template <typename T>
std::function<int(const Variant&)> sameShape(Summed op)
{
    return [op](const Variant& v) {
        const SumShape s = shapeOf<T>(v, op);
        return static_cast<int>(s.lanes * 100 + s.registers * 10 + (s.fold ? 2 : 0) + (s.fused ? 1 : 0));
    };
}

// The exact sum of `terms` products and a bound on the error of any order of summation: one
// rounding of each product and at most terms + 1 roundings on any term's way into the result,
// plus `extra` roundings of the result, each erring by a unit in the last place of the
// magnitudes it sees, or by `tiny` near zero. False when a term is not finite, or the sums
// could overflow.
template <typename T, typename Factors>
bool sumWithBound(unsigned int terms, Factors factors, unsigned int extra, long double tiny, long double& exact,
                  long double& bound)
{
    exact = 0;
    long double magnitude = 0;
    for (unsigned int i = 0; i < terms; ++i)
    {
        const auto [a, b] = factors(i);
        const long double term = static_cast<long double>(a) * b;
        exact += term;
        magnitude += std::fabs(term);
    }
    const unsigned int depth = terms + 2 + extra;
    bound = gamma<T>(depth) * magnitude + 2 * depth * tiny;
    return std::isfinite(magnitude) && magnitude < std::numeric_limits<T>::max() / 2;
}
} // namespace krn_test
