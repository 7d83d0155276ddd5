#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNEasingFloat.h"

// Separate gains for the mid (L + R) and side (L − R) parts of a stereo block. At 0 dB on
// both the block passes untouched; −96 dB removes a part completely. Gains ramp; nothing
// allocates after construction. Audio thread.
class KRNMidSideGains
{
public:
    // Both gains at 0 dB. The smoothed values register with config's resetter.
    explicit KRNMidSideGains(const KRNAudioConfig& config);

    void setMidGainDb(float decibels);
    void setSideGainDb(float decibels);

    // Channels 0 and 1 of block, n samples, in place.
    void process(KRNArrayM<double>& block, unsigned int n);

private:
    KRNArrayM<double> mMidSide;
    // The linear gains including the ½ of the mid/side matrix.
    KRNEasingFloat<double> mMidGain;
    KRNEasingFloat<double> mSideGain;
};
