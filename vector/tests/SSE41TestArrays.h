#pragma once

// Test arrays for the kernels: placed a chosen number of elements off the 16-byte grid, with
// guard elements on both sides whose bit patterns must survive every call, and compared bit
// for bit (so -0, +0 and NaN payloads count).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace krn_sse41_test
{
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <typename T>
std::vector<BitsOf<T>> bitsOf(const std::vector<T>& values)
{
    std::vector<BitsOf<T>> bits;
    for (T v : values)
        bits.push_back(std::bit_cast<BitsOf<T>>(v));
    return bits;
}

template <typename T>
class GuardedArray
{
public:
    static constexpr std::size_t guard = 16;

    // `offset` elements after a 16-byte boundary (0 gives an aligned array).
    GuardedArray(const std::vector<T>& values, std::size_t offset)
        : mStorage(values.size() + 2 * guard + 16 / sizeof(T) + offset, guardValue())
    {
        const auto base = reinterpret_cast<std::uintptr_t>(mStorage.data() + guard);
        mBegin = guard + ((16 - base % 16) % 16) / sizeof(T) + offset;
        mSize = values.size();
        for (std::size_t i = 0; i < mSize; ++i)
            mStorage[mBegin + i] = values[i];
    }

    T* data() { return mStorage.data() + mBegin; }
    std::vector<T> values() const { return {mStorage.begin() + mBegin, mStorage.begin() + mBegin + mSize}; }

    bool guardsIntact() const
    {
        for (std::size_t i = 0; i < mStorage.size(); ++i)
            if ((i < mBegin || i >= mBegin + mSize) && std::bit_cast<BitsOf<T>>(mStorage[i]) != guardBits())
                return false;
        return true;
    }

private:
    // A NaN with a payload that no arithmetic produces.
    static constexpr BitsOf<T> guardBits() { return sizeof(T) == 4 ? 0x7FA5A5A5u : 0x7FF5A5A5A5A5A5A5ull; }
    static T guardValue() { return std::bit_cast<T>(guardBits()); }

    std::vector<T> mStorage;
    std::size_t mBegin = 0;
    std::size_t mSize = 0;
};

// Deterministic uniform values in [-1, 1].
template <typename T>
std::vector<T> randomValues(std::size_t n, std::uint32_t seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> dist(-1, 1);
    std::vector<T> values(n);
    for (T& v : values)
        v = static_cast<T>(dist(engine));
    return values;
}
} // namespace krn_sse41_test
