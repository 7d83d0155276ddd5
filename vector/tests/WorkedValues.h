#pragma once

// Worked values of element-wise kernels in every variant this processor runs: each value fills
// a one-element array (the tail alone) and one long enough for two steps of the widest main loop
// and a tail, on and off the alignment grid, and every output must have the expected bits.

#include "testing/KernelTestSupport.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNDazFtzSentry.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace krn_test
{
using RealTypes = ::testing::Types<float, double>;

// A call of an element-wise kernel on one input array and one output array.
template <typename T>
using ElementCall = std::function<void(const KRNSIMD&, const T*, T*, unsigned int)>;

// One element alone, and more than two steps of the widest main loop (32 elements) plus a tail.
inline constexpr unsigned int kWorkedLengths[] = {1, 67};

template <typename T>
T nan(std::uint64_t payload)
{
    return ValueSource<T>::quietNaN(payload);
}

template <typename T>
T inf()
{
    return std::numeric_limits<T>::infinity();
}

// Equal bits, where the standard quiet NaN stands for any NaN.
template <typename T>
bool matches(T actual, T expected)
{
    const auto bits = [](T v) { return std::bit_cast<BitsOf<T>>(v); };
    return bits(expected) == bits(std::numeric_limits<T>::quiet_NaN()) ? sameResult(actual, expected)
                                                                       : bits(actual) == bits(expected);
}

// Runs call(kernels, in, out, n) with every element of `in` set to `value`, at every length, on
// and off the grid, optionally with denormals-are-zero and flush-to-zero; element i of every
// output must match expected(variant, i, n) and nothing outside the arrays may change.
template <typename In, typename Out, typename Call>
void expectAtEveryPosition(Call call, In value,
                           std::function<Out(const Variant&, unsigned int i, unsigned int n)> expected,
                           bool flushing = false)
{
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : kWorkedLengths)
            for (unsigned int offset : {0u, 1u})
            {
                SCOPED_TRACE(::testing::Message()
                             << k.variant.name << " n " << n << " offset " << offset << " input " << describe(value));
                GuardedArray<In> in(n, offset);
                GuardedArray<Out> out(n, offset);
                for (unsigned int i = 0; i < n; ++i)
                    in[i] = value;
                {
                    std::optional<vKRN_dazftzSentry> denormals;
                    if (flushing)
                        denormals.emplace();
                    call(*k.kernels, in.data(), out.data(), n);
                }
                for (unsigned int i = 0; i < n; ++i)
                {
                    const Out wanted = expected(k.variant, i, n);
                    ASSERT_TRUE(matches(out[i], wanted))
                        << "element " << i << " is " << describe(out[i]) << ", expected " << describe(wanted);
                }
                EXPECT_TRUE(in.guardsIntact() && out.guardsIntact());
            }
}

// The variant's expected value at every position.
template <typename In, typename Out, typename Call>
void expectEverywhere(Call call, In value, std::function<Out(const Variant&)> expected, bool flushing = false)
{
    expectAtEveryPosition<In, Out>(
        call, value,
        std::function<Out(const Variant&, unsigned int, unsigned int)>(
            [expected](const Variant& v, unsigned int, unsigned int) { return expected(v); }),
        flushing);
}

// The same value expected from every variant.
template <typename In, typename Out, typename Call>
void expectEverywhere(Call call, In value, Out expected, bool flushing = false)
{
    expectEverywhere<In, Out>(
        call, value, std::function<Out(const Variant&)>([expected](const Variant&) { return expected; }), flushing);
}
} // namespace krn_test
