#pragma once

#include <algorithm>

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

// idx = 0 .. n-1, sorted in place by keys[idx]; works in idx alone and allocates nothing.
template <typename Variant, typename T>
void sortIndex(const T* keys, int* idx, unsigned int n, bool ascending)
{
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
