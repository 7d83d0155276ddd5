#pragma once

// Test arrays placed a chosen number of elements off the 16-byte grid, between guard
// elements whose bit patterns must survive every call, and bitwise comparison of results
// (so -0, +0 and NaN payloads count).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace krn_tables_test
{
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <typename T>
BitsOf<T> bits(T v)
{
    return std::bit_cast<BitsOf<T>>(v);
}

template <typename T>
std::vector<BitsOf<T>> bitsOf(const std::vector<T>& values)
{
    std::vector<BitsOf<T>> result;
    for (T v : values)
        result.push_back(bits(v));
    return result;
}

template <typename T>
class PlacedArray
{
public:
    static constexpr std::size_t guard = 8;

    // `offset` elements after a 16-byte boundary: 0 gives an aligned array.
    PlacedArray(const std::vector<T>& values, std::size_t offset)
        : mStorage(values.size() + 2 * guard + 16 / sizeof(T) + offset, guardValue()), mSize(values.size())
    {
        const auto base = reinterpret_cast<std::uintptr_t>(mStorage.data() + guard);
        mBegin = guard + (16 - base % 16) % 16 / sizeof(T) + offset;
        for (std::size_t i = 0; i < mSize; ++i)
            mStorage[mBegin + i] = values[i];
    }

    T* data() { return mStorage.data() + mBegin; }
    std::vector<T> values() const { return {mStorage.begin() + mBegin, mStorage.begin() + mBegin + mSize}; }

    bool guardsIntact() const
    {
        for (std::size_t i = 0; i < mStorage.size(); ++i)
            if ((i < mBegin || i >= mBegin + mSize) && !(bits(mStorage[i]) == bits(guardValue())))
                return false;
        return true;
    }

    // A NaN with a payload that no arithmetic produces: an entry read past either end
    // turns the result it enters into NaN.
    static T guardValue()
    {
        if constexpr (std::is_same_v<T, float>)
            return std::bit_cast<float>(0x7FA5A5A5u);
        else if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<double>(0x7FF5A5A5A5A5A5A5ull);
        else
            return T(0x5A5A5A5A);
    }

private:
    std::vector<T> mStorage;
    std::size_t mSize;
    std::size_t mBegin = 0;
};
} // namespace krn_tables_test
