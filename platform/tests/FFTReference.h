#pragma once

#include "testing/DirectDFT.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

// What each FFT of the layer must produce, from the direct DFT. Inputs and outputs are split
// pairs as the layer holds them: real signals as even/odd pairs, real spectra packed with the
// value at n/2 in the imaginary slot of pair 0.
enum class FFTKind
{
    realForward,
    realInverse,
    complexForward,
    complexInverse,
};

inline bool isReal(FFTKind kind)
{
    return kind == FFTKind::realForward || kind == FFTKind::realInverse;
}

class FFTReference
{
public:
    // re and im are the layer's input pairs for a transform of n points.
    FFTReference(FFTKind kind, std::size_t n, const std::vector<long double>& re, const std::vector<long double>& im)
        : mKind(kind), mN(n), mDft(n), mSequence(n)
    {
        const std::size_t pairs = re.size();
        if (kind == FFTKind::realForward)
            for (std::size_t k = 0; k < pairs; ++k)
            {
                mSequence[2 * k] = re[k];
                mSequence[2 * k + 1] = im[k];
            }
        else if (kind == FFTKind::realInverse)
        {
            // The full spectrum is conjugate-symmetric; pair 0 holds the two real values.
            mSequence[0] = re[0];
            mSequence[n / 2] = im[0];
            for (std::size_t k = 1; k < pairs; ++k)
            {
                mSequence[k] = {re[k], im[k]};
                mSequence[n - k] = {re[k], -im[k]};
            }
        }
        else
            for (std::size_t k = 0; k < pairs; ++k)
                mSequence[k] = {re[k], im[k]};
    }

    // The exact output pair k.
    ComplexL pair(std::size_t k) const
    {
        switch (mKind)
        {
        case FFTKind::realForward: // twice the transform
            if (k == 0)
                return {2 * bin(0, true).real(), 2 * bin(mN / 2, true).real()};
            return 2.0L * bin(k, true);
        case FFTKind::realInverse: return {bin(2 * k, false).real(), bin(2 * k + 1, false).real()};
        case FFTKind::complexForward: return bin(k, true);
        case FFTKind::complexInverse: return bin(k, false);
        }
        return {};
    }

    // The root mean square of the exact output over all n points (by Parseval, from the input).
    long double outputRms() const
    {
        long double energy = 0;
        for (const ComplexL& v : mSequence)
            energy += std::norm(v);
        return (mKind == FFTKind::realForward ? 2 : 1) * std::sqrt(energy);
    }

private:
    ComplexL bin(std::size_t k, bool forward) const { return mDft.bin(mSequence, k, forward); }

    FFTKind mKind;
    std::size_t mN;
    DirectDFT mDft;
    std::vector<ComplexL> mSequence; // the n-point sequence the layer's input stands for
};
