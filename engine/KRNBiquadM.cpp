/*
 * Keeps a bank of per-channel filters on a common coefficient set. A section is designed once in
 * channel 0 and copied to the rest, while ready-made sets and clears go to the channels one by
 * one.
 */
#include "engine/KRNBiquadM.h"

template <typename T>
KRNBiquadM<T>::KRNBiquadM(const KRNAudioConfig& config) : KRNAudioBaseM(config)
{
    for (unsigned int c = 0; c < numChannels(); ++c)
        mChannels.push_back(std::make_unique<KRNBiquad<T>>(memberConfig(), 1, true));
}

template <typename T>
KRNBiquadM<T>::~KRNBiquadM()
{
    // Popping from the back destroys the channels in reverse order of construction, which the
    // vector's own destructor does not promise.
    while (!mChannels.empty())
        mChannels.pop_back();
}

template <typename T>
void KRNBiquadM<T>::design(unsigned int kind, double frequency, double gainDb, double slope)
{
    // Needs at least one channel, because channel 0 is the source of the set.
    KRNBiquad<T>& first = channel(0);
    first.clearCoefficients();
    const unsigned int count = designBiquadCascade<T>(first.designSections(), kind, false, first.sampleRate(),
                                                      frequency, gainDb, slope, 1.0);
    first.addDesignedSections(count);
    for (unsigned int c = 1; c < numChannels(); ++c)
        channel(c).copyCoefficientsFrom(first);
}

template <typename T>
void KRNBiquadM<T>::setCoefficients(unsigned int count, const T* normalised)
{
    for (auto& cascade : mChannels)
        cascade->setCoefficients(count, normalised);
}

template <typename T>
void KRNBiquadM<T>::clearCoefficients()
{
    for (auto& cascade : mChannels)
        cascade->clearCoefficients();
}

template class KRNBiquadM<double>;
