#pragma once

// Cross-check of kernel operations against scalar models: every array of a call is filled with
// values, the operation runs with the arrays on and off the 16-byte grid, and every array must
// end bit for bit as the model leaves it, with the guards around it intact.

#include "vector/KRNSIMD.h"
#include "vector/tests/SSE41TestArrays.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace krn_sse41_test
{
template <typename T>
using Arrays = std::vector<std::vector<T>>;

template <typename T>
struct KernelCase
{
    std::string name;
    int block;                                                    // elements per vector step (B)
    std::function<std::vector<std::size_t>(unsigned n)> sizes;    // of every array, for count n
    std::function<void(const KRNSIMD&, T* const* arrays, unsigned n)> kernel;
    std::function<void(Arrays<T>& arrays, unsigned n)> model;
    // Fills an array; uniform values in [-1, 1] when not given.
    std::vector<T> (*values)(std::size_t size, std::uint32_t seed) = nullptr;
};

// The counts around the block size where vector part and tail meet.
inline std::vector<unsigned> countsAround(int block)
{
    const unsigned b = static_cast<unsigned>(block);
    return {0, 1, b - 1, b, b + 1, 2 * b + 3};
}

// Element offsets from the grid: all aligned, each array alone off the grid, all off it.
inline std::vector<std::vector<std::size_t>> layouts(std::size_t arrays)
{
    std::vector<std::vector<std::size_t>> result{std::vector<std::size_t>(arrays, 0)};
    for (std::size_t k = 0; k < arrays; ++k)
    {
        result.emplace_back(arrays, 0);
        result.back()[k] = 1;
    }
    result.emplace_back(arrays, 1);
    return result;
}

template <typename T>
void crossCheck(const KRNSIMD& kernels, const KernelCase<T>& c)
{
    const auto values = c.values ? c.values : randomValues<T>;
    for (unsigned n : countsAround(c.block))
    {
        const std::vector<std::size_t> sizes = c.sizes(n);
        Arrays<T> initial;
        for (std::size_t k = 0; k < sizes.size(); ++k)
            initial.push_back(values(sizes[k], static_cast<std::uint32_t>(1000 * n + k)));
        Arrays<T> expected = initial;
        c.model(expected, n);

        for (const std::vector<std::size_t>& offsets : layouts(sizes.size()))
        {
            std::vector<GuardedArray<T>> arrays;
            std::vector<T*> pointers;
            for (std::size_t k = 0; k < sizes.size(); ++k)
                arrays.emplace_back(initial[k], offsets[k]);
            for (GuardedArray<T>& a : arrays)
                pointers.push_back(a.data());
            c.kernel(kernels, pointers.data(), n);

            for (std::size_t k = 0; k < arrays.size(); ++k)
            {
                const std::string where = c.name + ", n = " + std::to_string(n) + ", array " + std::to_string(k) +
                                          ", offsets " + ::testing::PrintToString(offsets);
                EXPECT_EQ(bitsOf(arrays[k].values()), bitsOf(expected[k])) << where;
                EXPECT_TRUE(arrays[k].guardsIntact()) << where;
            }
        }
    }
}
} // namespace krn_sse41_test
