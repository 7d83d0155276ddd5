#include "ui/sketches/StereoscopeBins.h"

#include <algorithm>
#include <cmath>

StereoscopeBins stereoscopeBins(double sampleRate)
{
    StereoscopeBins bins;
    bins.n = 4096u << static_cast<unsigned>(std::ceil(std::max(0.0, std::log2(sampleRate / 48000.0))));
    bins.k = bins.n / 2;
    const double k = bins.k;
    bins.kLo = static_cast<unsigned>(2.0 / sampleRate * 40.0 * k);
    // At low rates 20 kHz would land on bin K or beyond, past the ends of the bin arrays.
    bins.kHi = std::min(static_cast<unsigned>(2.0 / sampleRate * 20000.0 * k), bins.k - 1);
    return bins;
}
