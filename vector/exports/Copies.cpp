/*
 * Supplies the memory calls and loops that rows of the copy table name as routes. The table is
 * expanded at the end, so the templates must stand before it.
 */
#include "vector/exports/Copies.h"

#include "vector/exports/Routes.h"

#include <cstring>

using namespace krn_exports;

namespace
{
// The memory routines are not called for an empty array, whose pointer may be null.
template <class T>
void copyElements(const T* src, T* dst, unsigned int n)
{
    if (n != 0)
        std::memcpy(dst, src, std::size_t{n} * sizeof(T));
}

template <class T>
void moveElements(const T* src, T* dst, unsigned int n)
{
    // memmove behaves as if it went through a temporary, so a shifted copy within one array is
    // correct.
    if (n != 0)
        std::memmove(dst, src, std::size_t{n} * sizeof(T));
}

template <class T>
void clearElements(T* x, unsigned int n)
{
    if (n != 0)
        std::memset(x, 0, std::size_t{n} * sizeof(T));
}

template <class T>
void fillElements(T* x, T value, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        x[i] = value;
}

template <class T>
void convertElements(const short* src, T* dst, unsigned int n)
{
    // Every short fits exactly in a float's 24-bit significand, so nothing is rounded.
    for (unsigned int i = 0; i < n; ++i)
        dst[i] = static_cast<T>(src[i]);
}
} // namespace

KRN_VECTOR_COPIES(KRN_VECTOR_DEFINE)
