#pragma once

// The builds of the two-channel biquad cascade, each compiled with its instruction set's flags
// alone (biquadpair/<variant>/): every product and sum rounded (the SSE4.1 and AVX kernels),
// or each multiply-add rounded once (the kernels with FMA3).
#include "dsp/KRNBiquadPair.h"

namespace KRNBiquadPair::builds
{
using Build = void (*)(const Channel& left, const Channel& right, unsigned int n, unsigned int sections);

void unfused(const Channel& left, const Channel& right, unsigned int n, unsigned int sections);
void fused(const Channel& left, const Channel& right, unsigned int n, unsigned int sections);
} // namespace KRNBiquadPair::builds
