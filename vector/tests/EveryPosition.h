#pragma once

// Edge-value checks of element-wise kernels at every position: the value fills an array long
// enough for the vector part and the tail (2·block + 3 elements) and a one-element array (the
// tail alone), on and off the 16-byte grid, and every output element must equal the expected
// value while nothing outside the output is written.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <gtest/gtest.h>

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
    const KRNSSE41 kernels{};
};
using ElementTypes = ::testing::Types<float, double>;

template <typename T>
struct ValueCase
{
    T x, expected;
};

// Equal bits, or both NaN.
template <typename T>
::testing::AssertionResult sameValues(const std::vector<T>& actual, const std::vector<T>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " values, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!krn_test::sameResult(actual[i], expected[i]))
            return ::testing::AssertionFailure() << "element " << i << " is " << krn_test::describe(actual[i])
                                                 << ", expected " << krn_test::describe(expected[i]);
    return ::testing::AssertionSuccess();
}

template <typename T>
std::vector<T> valuesOf(const krn_test::GuardedArray<T>& a)
{
    return {a.data(), a.data() + a.size()};
}

// call(x, out, n) runs the kernel.
template <typename T, typename Call>
void expectAtEveryPosition(Call call, T value, T expected, unsigned int block)
{
    for (unsigned int n : {1u, 2 * block + 3})
        for (unsigned int offset : {0u, 1u})
        {
            krn_test::GuardedArray<T> x(n, offset);
            krn_test::GuardedArray<T> out(n, offset);
            for (unsigned int i = 0; i < n; ++i)
                x[i] = value;
            call(x.data(), out.data(), n);
            EXPECT_TRUE(sameValues(valuesOf(out), std::vector<T>(n, expected)))
                << "input " << krn_test::describe(value) << ", n " << n << ", offset " << offset;
            EXPECT_TRUE(out.guardsIntact());
        }
}
} // namespace krn_tables_test
