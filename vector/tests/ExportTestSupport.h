#pragma once

// Helpers of the tests of the exported vector functions: arrays between canaries filled from
// a list, reproducible operands, and the fixture of the tests typed by element type.

#include "vector/KRNVectorFunctions.h"
#include "vector/tests/EveryPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace krn_export_test
{
using krn_tables_test::sameValues;
using krn_tables_test::valuesOf;
using krn_test::GuardedArray;

// The values between canaries, `offset` elements after a 64-byte boundary.
template <typename T>
GuardedArray<T> guarded(const std::vector<T>& values, unsigned int offset = 0)
{
    GuardedArray<T> a(static_cast<unsigned int>(values.size()), offset);
    std::copy(values.begin(), values.end(), a.data());
    return a;
}

// n values of magnitude 0.5 to 2 and either sign: no product or quotient of a few of them
// overflows, underflows or divides by zero, and a swapped argument changes every result.
template <typename T>
std::vector<T> operands(unsigned int n, unsigned int seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<T> magnitude(T(0.5), T(2));
    std::vector<T> v(n);
    for (T& x : v)
        x = random() % 2 == 0 ? magnitude(random) : -magnitude(random);
    return v;
}

template <typename T>
class ExportTest : public ::testing::Test
{
protected:
    static T nan() { return std::numeric_limits<T>::quiet_NaN(); }
    static T inf() { return std::numeric_limits<T>::infinity(); }
    static constexpr T eps = std::numeric_limits<T>::epsilon();
};
using RealTypes = ::testing::Types<float, double>;
} // namespace krn_export_test
