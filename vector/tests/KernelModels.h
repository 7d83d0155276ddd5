#pragma once

// Scalar references for the comparison, rounding and table kernels, written from
// their definitions with plain C++ (and long double where an exact intermediate is wanted),
// independent of the kernels' register code.

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace krn_tables_test
{
// The SSE maximum and minimum: p when p > q (p < q), otherwise q.
template <typename T>
T sseMax(T p, T q)
{
    return p > q ? p : q;
}
template <typename T>
T sseMin(T p, T q)
{
    return p < q ? p : q;
}

template <typename T>
T clipModel(T x, T lo, T hi)
{
    return sseMin(sseMax(x, lo), hi);
}

template <typename T>
T thresholdModel(T x, T t)
{
    return t <= x ? x : t;
}

template <typename T>
T signedThresholdModel(T x, T t)
{
    return std::copysign(sseMax(std::fabs(x), t), x);
}

template <typename T>
T threshSignedConstModel(T x, T t, T c)
{
    return t <= x ? c : -c;
}

// (pos, neg)
template <typename T>
std::pair<T, T> signSplitModel(T x, bool magnitude)
{
    if (x >= 0)
        return {x, T(0)};
    return {T(0), magnitude ? -x : x};
}

// Twice the distance to the nearest integer, exactly (long double holds x + 0.5 exactly).
template <typename T>
T unitTriangleModel(T x)
{
    const long double r = std::floor(static_cast<long double>(x) + 0.5L);
    return static_cast<T>(2 * std::fabs(static_cast<long double>(x) - r));
}

template <typename T>
T triangleModel(T x, T a, T b)
{
    const T y = x * b;
    return static_cast<T>(std::fabs(static_cast<long double>(y) - std::floor(static_cast<long double>(y) + 0.5L))) *
           (a + a);
}

template <typename T>
T fracModel(T x)
{
    return x - std::trunc(x);
}

// How a variant evaluates the table formulas: the reference and AVX round every product on its
// own, the variants with FMA3 fuse the marked steps; the wide variants return the last entry
// (plus the continuation) at the top of a lookup's vector part, where the reference adds the
// zero interpolation term.
struct TableArithmetic
{
    bool fused = false;
    bool lastEntryAtTop = false;
};

// u·v + w, rounded once where the variant fuses it.
template <typename T>
T mulAddIn(TableArithmetic a, T u, T v, T w)
{
    return a.fused ? std::fma(u, v, w) : u * v + w;
}

// Linear table lookup. Which formula an element takes depends on whether it lies in the vector
// part (the first n / B · B elements) or in the tail.
template <typename T>
T tabiModel(const std::vector<T>& t, T q, bool vectorPart, TableArithmetic a = {})
{
    const T hi = static_cast<T>(t.size() - 1);
    if (vectorPart)
    {
        const T c = sseMin(sseMax(q, T(0)), hi);
        const auto k = static_cast<std::size_t>(c);
        if (c >= hi)
            return t.back();
        const T f = c - static_cast<T>(k);
        return mulAddIn(a, f, t[k + 1] - t[k], t[k]);
    }
    if (q < 0)
        return t[0];
    if (q < hi)
    {
        const auto k = static_cast<std::size_t>(q);
        const T f = q - static_cast<T>(k);
        return a.fused ? std::fma(T(1) - f, t[k], f * t[k + 1]) : (T(1) - f) * t[k] + f * t[k + 1];
    }
    return t.back();
}

template <typename T>
T tabiExtrpModel(const std::vector<T>& t, T q, bool vectorPart, TableArithmetic a = {})
{
    const std::size_t last = t.size() - 1;
    const T hi = static_cast<T>(last);
    const T s0 = t[1] - t[0];
    const T s1 = t[last] - t[last - 1];
    if (vectorPart)
    {
        const T low = sseMax(q, T(0));
        const T c = sseMin(low, hi);
        const auto k = static_cast<std::size_t>(c);
        const T f = c - static_cast<T>(k);
        const T next = k < last ? t[k + 1] : t[last];
        const T beyond = a.fused ? std::fma(s1, q - sseMin(q, hi), s0 * (q - low))
                                 : (q - low) * s0 + (q - sseMin(q, hi)) * s1;
        const T base = beyond + t[k];
        if (a.lastEntryAtTop && k == last)
            return base;
        return mulAddIn(a, next - t[k], f, base);
    }
    if (q < 0)
        return mulAddIn(a, q, s0, t[0]);
    if (q < hi)
        return tabiModel(t, q, false, a);
    return mulAddIn(a, q - hi, s1, t[last]);
}

template <typename T>
T interpQuadModel(const std::vector<T>& t, T p, bool vectorPart, TableArithmetic a = {})
{
    int k = 1;
    if (p >= 2)
        k = static_cast<int>(p);
    const T d = p - static_cast<T>(k);
    const T d2 = d * d;
    if (!a.fused)
    {
        if (vectorPart)
            return T(0.5) * ((d + d2) * t[k + 1] + (d2 - d) * t[k - 1]) + (t[k] - d2 * t[k]);
        return T(0.5) * ((d2 - d) * t[k - 1] + (d + d2) * t[k + 1]) + (T(1) - d2) * t[k];
    }
    const T sides = std::fma(d2 - d, t[k - 1], (d + d2) * t[k + 1]);
    if (vectorPart)
        return std::fma(T(0.5), sides, std::fma(-d2, t[k], t[k]));
    return std::fma(sides, T(0.5), (T(1) - d2) * t[k]);
}

} // namespace krn_tables_test
