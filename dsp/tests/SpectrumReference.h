#pragma once

// The magnitude response of an FIR filter by a plain radix-2 FFT written for the tests, the
// independent reference for measuring designed filters.
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace spectrum_ref
{
// |H| at bins 0 … points/2 of a points-long grid (bin k at k/points of the sampling rate), the
// taps zero-padded to points (a power of two at least as long as the filter).
template <typename T>
std::vector<double> magnitudes(const T* taps, std::size_t count, std::size_t points)
{
    std::vector<std::complex<double>> a(points);
    for (std::size_t i = 0; i < count; ++i)
        a[i] = static_cast<double>(taps[i]);
    for (std::size_t i = 1, j = 0; i < points; ++i)
    {
        std::size_t bit = points >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= points; length <<= 1)
    {
        std::vector<std::complex<double>> twiddles(length / 2);
        for (std::size_t k = 0; k < length / 2; ++k)
        {
            const double turn = static_cast<double>(k) / static_cast<double>(length);
            twiddles[k] = std::polar(1.0, -2.0 * std::numbers::pi * turn);
        }
        for (std::size_t start = 0; start < points; start += length)
            for (std::size_t k = 0; k < length / 2; ++k)
            {
                const std::complex<double> u = a[start + k];
                const std::complex<double> v = a[start + k + length / 2] * twiddles[k];
                a[start + k] = u + v;
                a[start + k + length / 2] = u - v;
            }
    }
    std::vector<double> result(points / 2 + 1);
    for (std::size_t k = 0; k < result.size(); ++k)
        result[k] = std::abs(a[k]);
    return result;
}

// The smallest power of two at least `factor` times as long as count.
inline std::size_t gridFor(std::size_t count, std::size_t factor)
{
    std::size_t points = 1;
    while (points < factor * count)
        points <<= 1;
    return points;
}
} // namespace spectrum_ref
