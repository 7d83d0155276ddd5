#include "engine/KRNSmoothedGain.h"

#include "vector/KRNActiveSIMD.h"

void setSlopePerSecond(KRNEasingFloat<double>& value, double perSecond)
{
    value.setMaxSlope(perSecond / value.sampleRate());
}

void applySmoothedGain(const KRNEasingFloat<double>& gain, double* samples, unsigned int n)
{
    if (gain.isRamping())
        vKRN_activeSIMD->vMul(gain.buffer(), samples, n);
    else if (gain.output() != 1.0)
        vKRN_activeSIMD->vsMul(samples, gain.output(), samples, n);
}

void applySmoothedGain(const KRNEasingFloat<double>& gain, KRNArrayM<double>& block, unsigned int n)
{
    for (unsigned int c = 0; c < block.numChannels(); ++c)
        applySmoothedGain(gain, block[c], n);
}
