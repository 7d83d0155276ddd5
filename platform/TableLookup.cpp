#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <algorithm>

// Lookups and interpolation in a table of m entries. Whatever the position, no entry outside
// the table is read: the routines' callers pass positions that a host or a user may have
// pushed past the ends.
namespace vplat
{
namespace
{
using detail::elementwise;
using detail::Strided;

// The entry at or below a position, as an index from 0 to last: a position below the table (or
// NaN) gives 0, one at or past the last entry gives last.
template <class T>
vDSP_Length entryBelow(T position, vDSP_Length last)
{
    if (!(position > 0))
        return 0;
    if (position >= static_cast<T>(last))
        return last;
    return std::min(static_cast<vDSP_Length>(position), last);
}

// a[j] + (p - j) * (a[j + 1] - a[j]) with j = trunc(p); on an entry, that entry alone.
template <class T>
T linear(const T* a, vDSP_Length last, T p)
{
    const vDSP_Length j = entryBelow(p, last);
    if (p == static_cast<T>(j) || last == 0)
        return a[j];
    const vDSP_Length k = std::min(j, last - 1); // past the last entry: the last segment continued
    return a[k] + (p - static_cast<T>(k)) * (a[k + 1] - a[k]);
}

// The parabola through a[k - 1], a[k], a[k + 1] at d = p - k, k = max(trunc(p), 1); on an entry,
// that entry alone.
template <class T>
T quadratic(const T* a, vDSP_Length last, T p)
{
    if (last < 2)
        return linear(a, last, p);
    const vDSP_Length j = entryBelow(p, last);
    if (p == static_cast<T>(j))
        return a[j];
    const vDSP_Length k = std::clamp<vDSP_Length>(j, 1, last - 1);
    const T d = p - static_cast<T>(k);
    const T d2 = d * d;
    return ((d2 - d) * a[k - 1] + (d2 + d) * a[k + 1]) / 2 + (1 - d2) * a[k];
}

// The index map's result clamped into the table, NaN to its start.
template <class T>
T clampedIndex(T q, vDSP_Length last)
{
    const T top = static_cast<T>(last);
    return q > 0 ? std::min(q, top) : T(0);
}

template <class T, class Interpolate>
void interpolate(const T* a, const T* b, vDSP_Stride ib, T* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length m,
                 Interpolate interpolation)
{
    if (m == 0)
        return;
    const vDSP_Length last = m - 1;
    elementwise(
        Strided{c, ic}, n, [a, last, interpolation](T p) { return interpolation(a, last, p); }, Strided{b, ib});
}

template <class T>
void index(const T* table, const T* b, vDSP_Stride ib, T* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(
        Strided{c, ic}, n, [table](T position) { return table[static_cast<long>(position)]; }, Strided{b, ib});
}

constexpr auto linearAt = [](const auto* a, vDSP_Length last, auto p) { return linear(a, last, p); };
constexpr auto quadraticAt = [](const auto* a, vDSP_Length last, auto p) { return quadratic(a, last, p); };
} // namespace

void vDSP_vindex(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n)
{
    index(a, b, ib, c, ic, n);
}

void vDSP_vindexD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n)
{
    index(a, b, ib, c, ic, n);
}

void vDSP_vlint(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length m)
{
    interpolate(a, b, ib, c, ic, n, m, linearAt);
}

void vDSP_vlintD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n,
                 vDSP_Length m)
{
    interpolate(a, b, ib, c, ic, n, m, linearAt);
}

void vDSP_vqint(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length m)
{
    interpolate(a, b, ib, c, ic, n, m, quadraticAt);
}

void vDSP_vqintD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n,
                 vDSP_Length m)
{
    interpolate(a, b, ib, c, ic, n, m, quadraticAt);
}

void vDSP_vtabi(const float* a, vDSP_Stride ia, const float* s1, const float* s2, const float* c, vDSP_Length m,
                float* d, vDSP_Stride id, vDSP_Length n)
{
    if (m == 0)
        return;
    const vDSP_Length last = m - 1;
    const float scale = *s1, offset = *s2;
    elementwise(
        Strided{d, id}, n,
        [c, last, scale, offset](float x) { return linear(c, last, clampedIndex(x * scale + offset, last)); },
        Strided{a, ia});
}
} // namespace vplat
