/*
 * Mixes at the weights in the fade's buffer, so render must have run for at least n samples; a
 * settled weight comes from element 0 alone.
 */
#include "dsp/KRNCrossfadeMix.h"

#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>

void crossfadeInto(const KRNEasingFloat<double>& fade, const double* incoming, double* outgoing, unsigned int n)
{
    const double* weights = fade.buffer();
    if (fade.isRamping())
        vKRN_activeSIMD->vCrossfade(incoming, outgoing, weights, outgoing, n);
    else if (weights[0] == 1.0)
        std::copy_n(incoming, n, outgoing);
    else if (weights[0] != 0.0)
        vplat::vDSP_vintbD(outgoing, 1, incoming, 1, weights, outgoing, 1, n);
}
