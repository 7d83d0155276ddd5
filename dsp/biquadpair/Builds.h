#pragma once

// The builds of the two-channel biquad cascade, each compiled with its instruction set's flags
// alone (biquadpair/<variant>/): every product and sum rounded (the SSE4.1 and AVX kernels),
// or each multiply-add rounded once (the kernels with FMA3).
#include "dsp/KRNBiquadPair.h"

namespace KRNBiquadPair::builds
{
using Build = void (*)(const Channel& left, const Channel& right, unsigned int n, unsigned int sections);
using SeriesBuild = void (*)(double* const samples[2], const Cascade first[2], double* const firstOut[2],
                             const Cascade second[2], unsigned int n);

void unfused(const Channel& left, const Channel& right, unsigned int n, unsigned int sections);
void fused(const Channel& left, const Channel& right, unsigned int n, unsigned int sections);
void unfusedSeries(double* const samples[2], const Cascade first[2], double* const firstOut[2], const Cascade second[2],
                   unsigned int n);
void fusedSeries(double* const samples[2], const Cascade first[2], double* const firstOut[2], const Cascade second[2],
                 unsigned int n);
} // namespace KRNBiquadPair::builds
