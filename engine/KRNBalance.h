#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNEasingFloat.h"

// Left/right balance that only attenuates the side it is turned away from, with a squared
// law: at position b > 0 the left channel is multiplied by (1 − b)², at b < 0 the right by
// (1 + b)². Moves at most 4 units per second. Nothing allocates after construction.
class KRNBalance
{
public:
    // Centred. The position registers with config's resetter; config has 2 channels.
    explicit KRNBalance(const KRNAudioConfig& config);

    // "L/R Balance" in percent, −100 … 100, reached over at least n samples.
    void setBalance(float percent, unsigned int n);

    // Channels 0 and 1 of block, n samples, in place.
    void process(KRNArrayM<double>& block, unsigned int n);

private:
    KRNArrayM<double> mGains;
    // b = percent / 100.
    KRNEasingFloat<double> mPosition;
};
