#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNEasingFloat.h"

// Fades the output in from silence whenever playback starts, over "Soft Start Time"
// milliseconds; stopping and starting again fades in again. A start in the first block after a
// reset is not faded. Nothing allocates after construction.
class KRNSoftStart
{
public:
    // Gain 1, disarmed. The gain registers with config's resetter.
    explicit KRNSoftStart(const KRNAudioConfig& config);

    // 0 turns the fade off.
    void setTimeMs(float milliseconds);

    // Arms and starts the fade in the first block of a run of playback, disarms while the
    // transport stands; multiplies every channel while the fade runs.
    void process(KRNArrayM<double>& block, unsigned int n, bool playing);

    bool isArmed() const { return mArmed; }

private:
    KRNEasingFloat<double> mGain;
    bool mArmed = false;
    bool mEnabled = false;
};
