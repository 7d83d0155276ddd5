#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

using ComplexL = std::complex<long double>;

// The discrete Fourier transform summed term by term in long double: the independent reference
// for the FFT. Bins are computed one at a time, so long transforms can be checked at a sample.
class DirectDFT
{
public:
    explicit DirectDFT(std::size_t n) : mTwiddles(n)
    {
        const long double pi = std::acos(-1.0L);
        for (std::size_t m = 0; m < n; ++m)
            mTwiddles[m] = std::polar(1.0L, -2 * pi * static_cast<long double>(m) / static_cast<long double>(n));
    }

    // Sum over j of x[j] * exp(-2 pi i jk / n) (forward) or exp(+2 pi i jk / n), unscaled.
    ComplexL bin(const std::vector<ComplexL>& x, std::size_t k, bool forward) const
    {
        const std::size_t n = mTwiddles.size();
        const long double sign = forward ? 1 : -1;
        long double re = 0, im = 0;
        const std::size_t step = k % n;
        std::size_t m = 0; // j * k mod n
        for (std::size_t j = 0; j < n; ++j)
        {
            const long double wr = mTwiddles[m].real(), wi = sign * mTwiddles[m].imag();
            re += x[j].real() * wr - x[j].imag() * wi;
            im += x[j].real() * wi + x[j].imag() * wr;
            m += step;
            if (m >= n)
                m -= n;
        }
        return {re, im};
    }

private:
    std::vector<ComplexL> mTwiddles;
};
