#pragma once

#include "platform/PlatformTypes.h"
#include "platform/Twiddles.h"

// A real transform of n = 2h points runs as a complex transform of the h even/odd pairs plus one
// step over the spectrum. Forward, the step turns the pairs' transform Z into the packed
// spectrum; inverse, it turns a packed spectrum back into the Z of the signal. Both pair bin k
// with bin h - k:
//   E = Z[k] + conj(Z[h-k]),  P = r_k (Z[k] - conj(Z[h-k])),  out[k] = E + P,  out[h-k] = conj(E - P)
// with r_k = -i w_n^k forward and its conjugate inverse. Bin h/2 pairs with itself
// (out = 2 conj(in)); pair 0 holds the two real bins (out = s (re + im, re - im)).
// Both directions come out doubled (s = 2 forward, 1 inverse, where the packed pair 0 already
// holds whole bins): forward that is the packed spectrum's convention, inverse it makes the
// unscaled h-point inverse yield n times the signal.
namespace vplat::detail
{
template <class T>
struct SplitView
{
    T* re;
    T* im;
    vDSP_Stride stride;
};

// in and out must not overlap.
void realSpectrumStep(const Twiddles<float>& twiddles, SplitView<const float> in, SplitView<float> out, vDSP_Length h,
                      bool forward);
void realSpectrumStep(const Twiddles<double>& twiddles, SplitView<const double> in, SplitView<double> out,
                      vDSP_Length h, bool forward);
} // namespace vplat::detail
