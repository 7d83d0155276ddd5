/*
 * Turns a per-second slope into a per-sample limit and multiplies rendered gains onto audio in
 * place. Nothing here moves the gain, so its owner advances it by the same n first.
 */
#include "engine/KRNSmoothedGain.h"

#include "vector/KRNActiveSIMD.h"

template <typename T>
void setSlopePerSecond(KRNEasingFloat<T>& value, double perSecond)
{
    // At 48 kHz, 6.667 per second becomes 1/7200 per sample, so a full step takes 7200 samples.
    value.setMaxSlope(static_cast<T>(perSecond / value.sampleRate()));
}

template <typename T>
void applySmoothedGain(const KRNEasingFloat<T>& gain, T* samples, unsigned int n)
{
    if (gain.isRamping())
        vKRN_activeSIMD->vMul(gain.buffer(), samples, n);
    else if (gain.output() != T(1))
        vKRN_activeSIMD->vsMul(samples, gain.output(), samples, n);
}

template <typename T>
void applySmoothedGain(const KRNEasingFloat<T>& gain, KRNArrayM<T>& block, unsigned int n)
{
    // The gain is const here, so every channel gets the identical ramp.
    for (unsigned int c = 0; c < block.numChannels(); ++c)
        applySmoothedGain(gain, block[c], n);
}

template void setSlopePerSecond(KRNEasingFloat<float>&, double);
template void setSlopePerSecond(KRNEasingFloat<double>&, double);
template void applySmoothedGain(const KRNEasingFloat<float>&, float*, unsigned int);
template void applySmoothedGain(const KRNEasingFloat<double>&, double*, unsigned int);
template void applySmoothedGain(const KRNEasingFloat<float>&, KRNArrayM<float>&, unsigned int);
template void applySmoothedGain(const KRNEasingFloat<double>&, KRNArrayM<double>&, unsigned int);
