#pragma once

#include <algorithm>
#include <functional>

// The index sort shared by every kernel variant, so that all of them give the same permutation.
//
// The order is total: keys by value (ascending or descending), NaN keys after every number
// in both directions, and equal keys (+0 and -0 included) and NaNs among themselves by
// increasing index. A total order keeps the sort within the array whatever the keys hold,
// and fixes the result independently of the sort algorithm's inner steps.
namespace krn_kernels
{
template <typename T, typename Order>
bool sortsBefore(const T* keys, int a, int b, Order order)
{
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
template <typename T>
void sortIndex(const T* keys, int* idx, unsigned int n, bool ascending)
{
    for (unsigned int i = 0; i < n; ++i)
        idx[i] = static_cast<int>(i);
    if (ascending)
        std::sort(idx, idx + n, [keys](int a, int b) { return sortsBefore(keys, a, b, std::less<T>{}); });
    else
        std::sort(idx, idx + n, [keys](int a, int b) { return sortsBefore(keys, a, b, std::greater<T>{}); });
}
} // namespace krn_kernels
