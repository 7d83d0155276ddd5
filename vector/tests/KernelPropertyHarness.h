#pragma once

// Machinery for property tests of kernel operations: arrays placed at a chosen distance from
// the widest alignment with canary zones around them, reproducible test values with special
// values mixed in, NaN-aware bit comparison, and a table form for element-wise operations
// with scalar models (in the element type, in the operation's order of steps, and in long
// double with an error bound) that runs every count and misalignment that matters.

#include "vector/KRNSIMD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace krn_test
{
// The widest alignment of any variant: misalignments are counted from it.
constexpr std::size_t kWidestAlignment = 64;

// An array of n elements that starts `offset` elements after a 64-byte boundary, between two
// canary zones that an operation must never write.
template <typename T>
class GuardedArray
{
public:
    GuardedArray(unsigned int n, unsigned int offset)
        : mCount(n), mStorage(new unsigned char[kGuard * 2 + kWidestAlignment * 2 + std::size_t{n} * sizeof(T)])
    {
        // Moved along the storage rather than made from a number, so the pointer stays the storage's.
        unsigned char* const raw = mStorage.get() + kGuard;
        const std::size_t past = reinterpret_cast<std::uintptr_t>(raw) % kWidestAlignment;
        const std::size_t toBoundary = (kWidestAlignment - past) % kWidestAlignment;
        mData = reinterpret_cast<T*>(raw + toBoundary + std::size_t{offset} * sizeof(T));
        std::memset(begin() - kGuard, kCanary, kGuard);
        std::memset(end(), kCanary, kGuard);
    }

    T* data() { return mData; }
    const T* data() const { return mData; }
    T& operator[](unsigned int i) { return mData[i]; }
    unsigned int size() const { return mCount; }

    bool guardsIntact() const
    {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (begin()[-static_cast<std::ptrdiff_t>(i) - 1] != kCanary || end()[i] != kCanary)
                return false;
        return true;
    }

private:
    static constexpr std::size_t kGuard = 64;
    static constexpr unsigned char kCanary = 0xA5;

    unsigned char* begin() const { return reinterpret_cast<unsigned char*>(mData); }
    unsigned char* end() const { return reinterpret_cast<unsigned char*>(mData + mCount); }

    unsigned int mCount;
    std::unique_ptr<unsigned char[]> mStorage;
    T* mData = nullptr;
};

// The unsigned integer of a floating-point type's width.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Equal bits: -0 and +0 differ, and so do NaNs of different payloads.
template <typename T>
bool sameBits(T a, T b)
{
    return std::bit_cast<BitsOf<T>>(a) == std::bit_cast<BitsOf<T>>(b);
}

// Equal bits, except that any two NaNs match: which payload a step with two NaN operands
// keeps is not fixed.
template <typename T>
bool sameResult(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(a) && std::isnan(b))
            return true;
    return sameBits(a, b);
}

template <typename T>
std::string describe(T v)
{
    std::ostringstream text;
    text.precision(std::numeric_limits<T>::max_digits10);
    text << v;
    if constexpr (std::is_floating_point_v<T>)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof(T));
        text << " (0x" << std::hex << bits << ")";
    }
    return text.str();
}

// How far drawn values reach: moderate magnitudes with the special values mixed in, or also
// values near the largest and smallest normal magnitudes, denormals of every size and, for
// integers, small magnitudes beside the full 32-bit range.
enum class Spread
{
    moderate,
    full
};

// Reproducible test values: mostly finite values over a range of magnitudes and both signs,
// with signed zeros, infinities, NaNs with payloads, denormals and integers mixed in.
template <typename T>
class ValueSource
{
public:
    explicit ValueSource(std::uint32_t seed, Spread spread = Spread::moderate) : mRandom(seed), mSpread(spread) {}

    T next()
    {
        if constexpr (std::is_integral_v<T>)
        {
            static const T specials[] = {0, 1, -1, std::numeric_limits<T>::max(), std::numeric_limits<T>::min(), 65536};
            if (mRandom() % 8 == 0)
                return specials[mRandom() % std::size(specials)];
            if (mSpread == Spread::full && mRandom() % 2 == 0)
                return static_cast<T>(mRandom() % (1u << (mRandom() % 25))) * (mRandom() % 2 == 0 ? 1 : -1);
            return static_cast<T>(mRandom());
        }
        else
        {
            using L = std::numeric_limits<T>;
            static const T specials[] = {T(0),
                                         -T(0),
                                         L::infinity(),
                                         -L::infinity(),
                                         quietNaN(0x123),
                                         -quietNaN(0x45),
                                         L::denorm_min() * 5,
                                         -L::min(),
                                         T(1),
                                         T(-1),
                                         T(3)};
            if (mRandom() % 16 == 0)
                return specials[mRandom() % std::size(specials)];
            if (mSpread == Spread::full && mRandom() % 8 == 0)
                return extreme();
            return std::ldexp(mantissa(), static_cast<int>(mRandom() % 17) - 8);
        }
    }

    // A quiet NaN carrying the given payload bits.
    static T quietNaN(std::uint64_t payload)
    {
        if constexpr (sizeof(T) == 4)
            return std::bit_cast<T>(static_cast<std::uint32_t>(0x7FC00000u | payload));
        else
            return std::bit_cast<T>(0x7FF8000000000000ull | payload);
    }

private:
    T mantissa() { return std::uniform_real_distribution<T>(T(-4), T(4))(mRandom); }

    // Near the largest or the smallest normal magnitude, or a denormal with random bits.
    T extreme()
    {
        using L = std::numeric_limits<T>;
        const int k = static_cast<int>(mRandom() % 4);
        switch (mRandom() % 3)
        {
        case 0: return std::ldexp(mantissa() / 4, L::max_exponent - k);
        case 1: return std::ldexp(mantissa(), L::min_exponent - 1 + k);
        default:
        {
            const std::uint64_t random = std::uint64_t{mRandom()} << 32 | mRandom();
            const std::uint64_t fraction = (random & ((std::uint64_t{1} << (L::digits - 1)) - 1)) | 1;
            const std::uint64_t sign = mRandom() % 2 == 0 ? 0 : std::uint64_t{1} << (sizeof(T) * 8 - 1);
            return std::bit_cast<T>(static_cast<BitsOf<T>>(fraction | sign));
        }
        }
    }

    std::mt19937 mRandom;
    Spread mSpread;
};

// The rounding errors of a formula, propagated step by step: formula(Bound...) carries for
// every quantity a bound of its magnitude (+, - and * add or multiply magnitudes) and of its
// error, which a step passes on (scaled by the other operand in a product) and to which its
// own rounding adds at most one unit in the last place of its magnitude, or `tiny` near zero.
// The largest operand that any step sees is kept: an intermediate beyond the type's range
// overflows, whatever the exact result.
struct Bound
{
    struct Context
    {
        long double epsilon, tiny;
        long double peak = 0;
    };

    long double v = 0; // magnitude
    long double e = 0; // error
    Context* context = nullptr;

    friend Bound rounded(const Bound& a, const Bound& b, long double v, long double passedOn)
    {
        Context* c = a.context != nullptr ? a.context : b.context;
        c->peak = std::max({c->peak, a.v, b.v});
        return {v, passedOn + v * c->epsilon + c->tiny, c};
    }
    friend Bound operator+(const Bound& a, const Bound& b) { return rounded(a, b, a.v + b.v, a.e + b.e); }
    friend Bound operator-(const Bound& a, const Bound& b) { return rounded(a, b, a.v + b.v, a.e + b.e); }
    friend Bound operator*(const Bound& a, const Bound& b)
    {
        return rounded(a, b, a.v * b.v, a.v * b.e + b.v * a.e + a.e * b.e);
    }
    // Only by an exact divisor (an argument): a computed one gives no bound.
    friend Bound operator/(const Bound& a, const Bound& b)
    {
        return rounded(a, b, a.v / b.v, b.e == 0 ? a.e / b.v : std::numeric_limits<long double>::infinity());
    }
};

// A scalar argument inside a formula, as the number type the formula is evaluated in.
template <typename N, typename T>
N scalarAs(T s)
{
    if constexpr (std::is_same_v<N, Bound>)
        return Bound{std::fabs(static_cast<long double>(s))};
    else
        return static_cast<N>(s);
}

// One element-wise operation of the kernel interface as a table entry.
template <typename T>
struct ElementwiseOp
{
    std::string name;
    int arrays;      // array arguments of the call
    int block;       // B: elements per vector step of the reference kernels
    int output = -1; // the array that holds the result of a formula operation
    std::function<void(const KRNSIMD&, T* const* arrays, unsigned int n)> call;
    // The values of every array at one index after the call, from their values before it,
    // computed in T in the operation's order of steps (vectorPart: the element lies in the
    // vector part, for operations whose tail rounds differently).
    std::function<void(const T* before, T* after, bool vectorPart)> model;
    // The single output in long double with the error bound of its roundings, for arithmetic
    // operations; empty for those that only move bits or work on integers. `tiny` is the
    // absolute error a rounding may add near zero (the smallest denormal, or the smallest
    // normal magnitude when results flush to zero).
    std::function<bool(const T* before, long double tiny, long double& exact, long double& bound)> reference;
    // Maps every drawn test value into the values the operation accepts, for operations whose
    // contract excludes some (empty: every value).
    std::function<T(T)> domain = {};
};

// Builds the entry of an operation out[output] = formula(inputs...) whose inputs are the
// first `Inputs` arrays; output may be one of them (in place). The formula is a generic
// callable written with + - * /, evaluated in T, in long double and on bounds.
template <typename T, int Inputs, typename VectorFormula, typename TailFormula>
ElementwiseOp<T> formulaOp(std::string name, int block, int output,
                           std::function<void(const KRNSIMD&, T* const*, unsigned int)> call,
                           VectorFormula vectorFormula, TailFormula tailFormula)
{
    const int arrays = output < Inputs ? Inputs : output + 1;
    auto apply = [](auto formula, const T* before, auto convert) {
        return [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            return formula(convert(before[I])...);
        }
        (std::make_index_sequence<Inputs>{});
    };
    ElementwiseOp<T> op{std::move(name), arrays, block, output, std::move(call), {}, {}};
    op.model = [=](const T* before, T* after, bool vectorPart) {
        const auto same = [](T v) { return v; };
        after[output] = vectorPart ? apply(vectorFormula, before, same) : apply(tailFormula, before, same);
    };
    op.reference = [=](const T* before, long double tiny, long double& exact, long double& bound) {
        exact = apply(tailFormula, before, [](T v) { return static_cast<long double>(v); });
        Bound::Context context{std::numeric_limits<T>::epsilon(), tiny};
        bound = apply(tailFormula, before, [&context](T v) {
                    return Bound{std::fabs(static_cast<long double>(v)), 0, &context};
                }).e;
        return std::isfinite(exact) && std::isfinite(bound) && context.peak <= std::numeric_limits<T>::max();
    };
    return op;
}

template <typename T, int Inputs, typename Formula>
ElementwiseOp<T> formulaOp(std::string name, int block, int output,
                           std::function<void(const KRNSIMD&, T* const*, unsigned int)> call, Formula formula)
{
    return formulaOp<T, Inputs>(std::move(name), block, output, std::move(call), formula, formula);
}

// Array layouts of one call: every array at the same offset from the widest alignment, for
// every offset, and each array alone one element off the grid.
inline std::vector<std::vector<unsigned int>> layoutsFor(int arrays, std::size_t elementSize)
{
    std::vector<std::vector<unsigned int>> layouts;
    for (unsigned int offset = 0; offset < kWidestAlignment / elementSize; ++offset)
        layouts.emplace_back(arrays, offset);
    for (int j = 0; j < arrays; ++j)
    {
        layouts.emplace_back(arrays, 0u);
        layouts.back()[j] = 1;
    }
    return layouts;
}

// Runs one operation over the counts {0, 1, B-1, B, B+1, 2B+3} and every layout. Each result
// must equal the T model bit for bit, lie within the long-double bound, be the same in every
// layout (aligned and unaligned paths give identical results), and leave the canaries intact.
template <typename T>
void checkElementwise(const KRNSIMD& kernel, const ElementwiseOp<T>& op, std::uint32_t seed)
{
    SCOPED_TRACE(op.name);
    const int b = op.block;
    for (unsigned int n : {0u, 1u, unsigned(b - 1), unsigned(b), unsigned(b + 1), unsigned(2 * b + 3)})
    {
        ValueSource<T> source(seed + n);
        std::vector<std::vector<T>> inputs(op.arrays, std::vector<T>(n));
        for (auto& array : inputs)
            for (T& v : array)
                v = op.domain ? op.domain(source.next()) : source.next();

        const unsigned int vectorPart = static_cast<unsigned int>(static_cast<int>(n) / b * b);
        std::vector<std::vector<T>> expected = inputs;
        for (unsigned int i = 0; i < n; ++i)
        {
            std::vector<T> before(op.arrays), after(op.arrays);
            for (int a = 0; a < op.arrays; ++a)
                before[a] = after[a] = inputs[a][i];
            op.model(before.data(), after.data(), i < vectorPart);
            for (int a = 0; a < op.arrays; ++a)
                expected[a][i] = after[a];
        }

        for (const auto& layout : layoutsFor(op.arrays, sizeof(T)))
        {
            std::vector<GuardedArray<T>> arrays;
            std::vector<T*> pointers;
            arrays.reserve(op.arrays);
            for (int a = 0; a < op.arrays; ++a)
            {
                arrays.emplace_back(n, layout[a]);
                if (n != 0)
                    std::memcpy(arrays[a].data(), inputs[a].data(), n * sizeof(T));
                pointers.push_back(arrays[a].data());
            }
            op.call(kernel, pointers.data(), n);

            for (int a = 0; a < op.arrays; ++a)
            {
                ASSERT_TRUE(arrays[a].guardsIntact())
                    << "n " << n << ": array " << a << " written outside its elements";
                for (unsigned int i = 0; i < n; ++i)
                    ASSERT_TRUE(sameResult(arrays[a][i], expected[a][i]))
                        << "n " << n << " offsets " << ::testing::PrintToString(layout) << ": array " << a << "[" << i
                        << "] is " << describe(arrays[a][i]) << ", expected " << describe(expected[a][i]);
            }
        }

        if (!op.reference)
            continue;
        for (unsigned int i = 0; i < n; ++i)
        {
            std::vector<T> before(op.arrays);
            for (int a = 0; a < op.arrays; ++a)
                before[a] = inputs[a][i];
            long double exact = 0, bound = 0;
            if (!op.reference(before.data(), std::numeric_limits<T>::denorm_min(), exact, bound))
                continue;
            // The kernel's result equals expected (checked above); it must lie within the bound.
            const long double error = std::fabs(static_cast<long double>(expected[op.output][i]) - exact);
            EXPECT_LE(error, bound) << "n " << n << " element " << i << ": " << describe(expected[op.output][i])
                                    << " against " << static_cast<double>(exact);
        }
    }
}
} // namespace krn_test
