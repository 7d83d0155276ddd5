#pragma once

#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNBiquad.h"

#include <memory>
#include <vector>

// One crossfaded single-section cascade per channel. The owner designs into channel 0 and
// copies the set to the other channels, or writes a computed set into every channel. The
// channels register with this object, so resetting it resets them.
template <typename T>
class KRNBiquadM : public KRNAudioBaseM
{
public:
    explicit KRNBiquadM(const KRNAudioConfig& config);
    ~KRNBiquadM() override;

    KRNBiquad<T>& channel(unsigned int c) { return *mChannels[c]; }

    // Designs one section into channel 0 (at its own sample rate) and gives every other
    // channel the same set; the channels fade to it.
    void design(unsigned int kind, double frequency, double gainDb, double slope);
    // Every channel gets the pending set of count sections of 5 normalised numbers each.
    void setCoefficients(unsigned int count, const T* normalised);
    // Every channel fades to pass-through.
    void clearCoefficients();

private:
    std::vector<std::unique_ptr<KRNBiquad<T>>> mChannels;
};

extern template class KRNBiquadM<double>;
