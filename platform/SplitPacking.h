#pragma once

#include "platform/PlatformTypes.h"

// Moves complex values between split arrays and interleaved pairs, or between split arrays; the
// one piece of code behind vDSP_ctoz/vDSP_ztoc and the FFT's packing. Pair k lies at pairs[k * pairStride] and
// pairs[k * pairStride + 1]; split value k at re[k * splitStride] and im[k * splitStride].
namespace vplat::detail
{
void splitToPairs(const float* re, const float* im, vDSP_Stride splitStride, float* pairs, vDSP_Stride pairStride,
                  vDSP_Length n);
void splitToPairs(const double* re, const double* im, vDSP_Stride splitStride, double* pairs, vDSP_Stride pairStride,
                  vDSP_Length n);

// Writes every value times scale; a scale of 1 or 2 leaves the values exact.
void pairsToSplit(const float* pairs, vDSP_Stride pairStride, float* re, float* im, vDSP_Stride splitStride,
                  vDSP_Length n, float scale);
void pairsToSplit(const double* pairs, vDSP_Stride pairStride, double* re, double* im, vDSP_Stride splitStride,
                  vDSP_Length n, double scale);

// Split value k from re[k * stride] and im[k * stride] to toRe[k * toStride] and toIm[k * toStride].
void splitToSplit(const float* re, const float* im, vDSP_Stride stride, float* toRe, float* toIm, vDSP_Stride toStride,
                  vDSP_Length n);
void splitToSplit(const double* re, const double* im, vDSP_Stride stride, double* toRe, double* toIm,
                  vDSP_Stride toStride, vDSP_Length n);
} // namespace vplat::detail
