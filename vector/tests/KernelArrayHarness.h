#pragma once

// Property tests of kernel operations whose arrays are not all indexed alike: reductions
// (a result location of one element), interleaved complex arrays (two values per element),
// filters (inputs longer than the output, coefficient and state arrays). Every array of a
// call starts with test values, the operation runs in every layout of the property harness,
// and every array must end as a scalar model of the operation's order of steps leaves it.
// With them, the small tools of numeric kernel tests: finite uniform values, bit patterns and
// the rounding-error bound of a chain of steps.

#include "testing/RandomValues.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace krn_test
{
// Lanes of one register of the reference kernels.
template <typename T>
constexpr int kReferenceLanes = 16 / static_cast<int>(sizeof(T));

// Higham's gamma: the bound on the relative error that `depth` roundings in T can add up to.
template <typename T>
long double gamma(unsigned int depth)
{
    const long double u = std::numeric_limits<T>::epsilon() / 2;
    return depth * u / (1 - depth * u);
}

// Bit patterns, so that -0, +0 and NaN payloads compare as themselves.
template <typename T>
std::vector<BitsOf<T>> bitsOf(const std::vector<T>& values)
{
    std::vector<BitsOf<T>> bits;
    bits.reserve(values.size());
    for (T v : values)
        bits.push_back(std::bit_cast<BitsOf<T>>(v));
    return bits;
}

// Reproducible values uniform in [-1, 1]: finite, of similar magnitude and with full
// mantissas, so that sums in another order round differently and no term swamps the rest.
template <typename T>
std::vector<T> uniformValues(std::size_t n, std::uint32_t seed)
{
    return randomValues<T>(n, seed);
}

template <typename T>
using Arrays = std::vector<std::vector<T>>;

template <typename T>
struct ArrayOp
{
    std::string name;
    int block;                                                      // B: counts are taken around it
    std::function<std::vector<unsigned int>(unsigned int n)> sizes; // of every array, for count n
    std::function<void(const KRNSIMD&, T* const* arrays, unsigned int n)> call;
    // Every array after the call, from its values before it, in the operation's order of steps.
    std::function<void(Arrays<T>& arrays, unsigned int n)> model;
    std::vector<T> (*values)(std::size_t n, std::uint32_t seed) = nullptr; // uniformValues when null
};

// Runs one operation over the counts {0, 1, B-1, B, B+1, 2B+3} and every layout: every array
// must end equal to the model (any NaN matching any NaN), whatever the alignment of each
// array, with its canaries intact.
template <typename T>
void checkArrays(const KRNSIMD& kernel, const ArrayOp<T>& op, std::uint32_t seed)
{
    SCOPED_TRACE(op.name);
    const auto values = op.values != nullptr ? op.values : uniformValues<T>;
    const unsigned int b = static_cast<unsigned int>(op.block);
    for (unsigned int n : {0u, 1u, b - 1, b, b + 1, 2 * b + 3})
    {
        const std::vector<unsigned int> sizes = op.sizes(n);
        Arrays<T> before;
        for (std::size_t a = 0; a < sizes.size(); ++a)
            before.push_back(values(sizes[a], seed + 1000 * n + static_cast<std::uint32_t>(a)));
        Arrays<T> expected = before;
        op.model(expected, n);

        for (const auto& layout : layoutsFor(static_cast<int>(sizes.size()), sizeof(T)))
        {
            std::vector<GuardedArray<T>> arrays;
            std::vector<T*> pointers;
            arrays.reserve(sizes.size());
            for (std::size_t a = 0; a < sizes.size(); ++a)
            {
                arrays.emplace_back(sizes[a], layout[a]);
                for (unsigned int i = 0; i < sizes[a]; ++i)
                    arrays[a][i] = before[a][i];
                pointers.push_back(arrays[a].data());
            }
            op.call(kernel, pointers.data(), n);

            for (std::size_t a = 0; a < sizes.size(); ++a)
            {
                ASSERT_TRUE(arrays[a].guardsIntact())
                    << "n " << n << ": array " << a << " written outside its elements";
                for (unsigned int i = 0; i < sizes[a]; ++i)
                    ASSERT_TRUE(sameResult(arrays[a][i], expected[a][i]))
                        << "n " << n << " offsets " << ::testing::PrintToString(layout) << ": array " << a << "[" << i
                        << "] is " << describe(arrays[a][i]) << ", expected " << describe(expected[a][i]);
            }
        }
    }
}
} // namespace krn_test
