#pragma once

// Helpers of the tests of the exported vector functions: arrays between canaries filled from
// a list, reproducible operands, worked examples of array functions, and the fixture of the
// tests typed by element type.

#include "vector/KRNVectorFunctions.h"
#include "vector/tests/EveryPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// One worked example of a function from an array x to an array out of the same length.
template <typename T>
struct ArrayCase
{
    const char* name;
    std::function<void(T* x, T* out, unsigned int n)> call;
    std::vector<T> x, expected;
};

// Runs a case on arrays `offset` elements after a 64-byte boundary: out holds the expected
// values bit for bit (any NaN matches any NaN), nothing is written outside it, and x is left as
// it was (it is only read, also where the function takes it through a writable pointer).
template <typename T>
void expectCase(const ArrayCase<T>& c, unsigned int offset = 0)
{
    const auto n = static_cast<unsigned int>(c.x.size());
    auto x = guarded(c.x, offset);
    auto out = guarded(std::vector<T>(n, T(-99)), offset);
    c.call(x.data(), out.data(), n);
    EXPECT_TRUE(sameValues(valuesOf(out), c.expected)) << c.name << ", offset " << offset;
    EXPECT_TRUE(sameValues(valuesOf(x), c.x)) << c.name << " changed its input";
    EXPECT_TRUE(out.guardsIntact() && x.guardsIntact()) << c.name;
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
