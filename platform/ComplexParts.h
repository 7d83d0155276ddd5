#pragma once

#include "platform/RealSpectrum.h"
#include "platform/Twiddles.h"

// A complex transform of n points as P = 2 or 4 transforms of n/P points (one radix-P
// decimation-in-frequency step), the step done in the passes that move the data into and out of
// FFTW's interleaved layout anyway. The first pass forms, for 0 <= k < n/P,
//   y_r[k] = w_n^(rk) sum_j x[k + j n/P] w_P^(jr)    (conjugate twiddles inverse)
// as interleaved pairs, part r in pairs r n/P ... (r + 1) n/P - 1; the bins of the parts'
// transforms Y_r interleave into the whole's: X[P m + r] = Y_r[m].
namespace vplat::detail
{
// n >= 4 and parts 2 or 4; in may be read at any stride, pairs holds n pairs. The quarters'
// twiddles w^2k and w^3k are formed from w^k as they are needed: within a few units in the last
// place, as the transforms' own rounding is.
void splitIntoParts(const Twiddles<float>& twiddles, SplitView<const float> in, float* pairs, vDSP_Length n,
                    vDSP_Length parts, bool forward);
void splitIntoParts(const Twiddles<double>& twiddles, SplitView<const double> in, double* pairs, vDSP_Length n,
                    vDSP_Length parts, bool forward);

// pairs holds the parts' transforms as the first pass laid out their inputs; parts is 2 or 4.
void mergeParts(const float* pairs, SplitView<float> out, vDSP_Length n, vDSP_Length parts);
void mergeParts(const double* pairs, SplitView<double> out, vDSP_Length n, vDSP_Length parts);
} // namespace vplat::detail
