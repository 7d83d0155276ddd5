#pragma once

// Edge-value checks of element-wise kernels at every position: the value fills an array long
// enough for the vector part and the tail (2·block + 3 elements), and a one-element array
// (the tail alone), and every output element must equal the expected value.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/PlacedArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace krn_tables_test
{
// Fixture of the typed kernel tests: the reference kernels and the element type's specials.
template <typename T>
class KernelTest : public ::testing::Test
{
protected:
    static constexpr unsigned int one = 16 / sizeof(T); // lanes of one register
    static T nan() { return std::numeric_limits<T>::quiet_NaN(); }
    static T inf() { return std::numeric_limits<T>::infinity(); }
    const KRNSSE41 kernels;
};
using ElementTypes = ::testing::Types<float, double>;

// Bit for bit, except that any NaN matches an expected NaN.
template <typename T>
::testing::AssertionResult sameValue(T actual, T expected)
{
    if ((std::isnan(actual) && std::isnan(expected)) || bits(actual) == bits(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " (bits " << bits(actual) << "), expected "
                                         << expected << " (bits " << bits(expected) << ")";
}

template <typename T>
struct ValueCase
{
    T x, expected;
};

// call(x, out, n) runs the kernel.
template <typename T, typename Call>
void expectAtEveryPosition(Call call, T value, T expected, unsigned int block)
{
    for (unsigned int n : {1u, 2 * block + 3})
    {
        const std::vector<T> x(n, value);
        std::vector<T> out(n, T(-123));
        call(x.data(), out.data(), n);
        for (unsigned int i = 0; i < n; ++i)
            EXPECT_TRUE(sameValue(out[i], expected)) << "input " << value << ", element " << i << " of " << n;
    }
}
} // namespace krn_tables_test
