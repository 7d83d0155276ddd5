#pragma once

#include <algorithm>
#include <cmath>

// Doublings of the sample rate above 48 kHz, rounded up: k = ceil(log2(rate / 48000)), at least
// 0. Designs whose resolution must hold in hertz grow by 2^k.
inline unsigned int rateOctaves(double sampleRate)
{
    return static_cast<unsigned int>(std::ceil(std::max(std::log2(sampleRate / 48000.0), 0.0)));
}
