#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

// The index sort shared by every kernel variant, so that all of them give the same permutation.
//
// The order is total: keys by value (ascending or descending), NaN keys after every number
// in both directions, and equal keys (+0 and -0 included) and NaNs among themselves by
// increasing index. A total order keeps the sort within the array whatever the keys hold,
// and fixes the result independently of the sort algorithm's inner steps.
//
// Every template takes the calling variant's tag (a type of the variant's own namespace), so
// each variant gets its own instances, std::sort's included, compiled with its own
// instruction set: the linker never merges them across variants.
namespace krn_kernels
{
template <typename Variant, bool Ascending, typename T>
bool sortsBefore(const T* keys, int a, int b)
{
    const auto order = [](T x, T y) { return Ascending ? x < y : y < x; };
    const T ka = keys[a];
    const T kb = keys[b];
    if (order(ka, kb))
        return true;
    if (order(kb, ka))
        return false;
    const bool aIsNaN = ka != ka;
    const bool bIsNaN = kb != kb;
    if (aIsNaN != bIsNaN)
        return bIsNaN;
    return a < b;
}

// The key as an unsigned integer that orders as sortsBefore orders keys (the index aside):
// numbers by value in the sort's direction, -0 as +0, NaN after every number.
template <typename Variant, bool Ascending, typename T>
auto orderedBits(T key)
{
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    constexpr U top = U(1) << (8 * sizeof(U) - 1);
    const U bits = std::bit_cast<U>(key == T(0) ? T(0) : key);
    // Negative numbers reversed below the positive ones.
    const U ascending = (bits & top) != 0 ? ~bits : bits | top;
    const U ordered = Ascending ? ascending : ~ascending;
    return key != key ? ~U(0) : ordered;
}

// A least-significant-digit radix sort of (ordered key, index) pairs by the key's bytes, in two
// buffers on the stack: each pass keeps the order of equal bytes, so equal keys stay in index
// order. Bytes that all keys share take no pass. False, having done nothing, when the keys do
// not fit the buffers. (Comparisons of keys in random order are branches a processor cannot
// predict: this takes a small fraction of a comparison sort's time for a few thousand keys.)
template <typename Variant, bool Ascending, typename T>
bool radixSortIndex(const T* keys, int* idx, unsigned int n)
{
    using U = decltype(orderedBits<Variant, Ascending>(T(0)));
    struct Item
    {
        U key;
        unsigned int index;
    };
    constexpr unsigned int capacity = 32768 / sizeof(Item);
    if (n > capacity)
        return false;
    Item one[capacity], other[capacity];
    unsigned int counts[sizeof(U)][256] = {};
    for (unsigned int i = 0; i < n; ++i)
    {
        one[i] = {orderedBits<Variant, Ascending>(keys[i]), i};
        for (unsigned int b = 0; b < sizeof(U); ++b)
            ++counts[b][one[i].key >> (8 * b) & 0xFF];
    }
    Item* from = one;
    Item* to = other;
    for (unsigned int b = 0; b < sizeof(U) && n > 1; ++b)
    {
        unsigned int* const count = counts[b];
        if (count[from[0].key >> (8 * b) & 0xFF] == n)
            continue;
        unsigned int start = 0;
        for (unsigned int d = 0; d < 256; ++d)
        {
            const unsigned int c = count[d];
            count[d] = start;
            start += c;
        }
        for (unsigned int i = 0; i < n; ++i)
            to[count[from[i].key >> (8 * b) & 0xFF]++] = from[i];
        Item* const sorted = to;
        to = from;
        from = sorted;
    }
    for (unsigned int i = 0; i < n; ++i)
        idx[i] = static_cast<int>(from[i].index);
    return true;
}

// idx = 0 .. n-1, sorted in place by keys[idx]; allocates nothing.
template <typename Variant, typename T>
void sortIndex(const T* keys, int* idx, unsigned int n, bool ascending)
{
    if (ascending ? radixSortIndex<Variant, true>(keys, idx, n) : radixSortIndex<Variant, false>(keys, idx, n))
        return;
    for (unsigned int i = 0; i < n; ++i)
        idx[i] = static_cast<int>(i);
    if (ascending)
        std::sort(idx, idx + n, [keys](int a, int b) { return sortsBefore<Variant, true>(keys, a, b); });
    else
        std::sort(idx, idx + n, [keys](int a, int b) { return sortsBefore<Variant, false>(keys, a, b); });
}
} // namespace krn_kernels

// The two operations of a kernel class over the shared sort, with the variant's tag.
#define KRN_SORT_INDEX_MEMBERS(Class, VariantTag) \
    void Class::vSortIndex(const float* x, int* index, unsigned int n, bool ascending) const \
    { \
        krn_kernels::sortIndex<VariantTag>(x, index, n, ascending); \
    } \
    void Class::vSortIndex(const double* x, int* index, unsigned int n, bool ascending) const \
    { \
        krn_kernels::sortIndex<VariantTag>(x, index, n, ascending); \
    }
