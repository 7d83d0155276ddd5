#pragma once

#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNEasingFloat.h"
#include "engine/KRNSwitcheroo.h"

// A two-state switch whose transitions are linear crossfades of a set time. The progress of
// a transition runs from 0 (only the current state's signal) to 1 (only the other's); the
// owner mixes its signals with the per-sample values of progress() after each update.
//
// The first transition after construction, or after snapNextTransition, is a jump: its
// progress is 1 in the block that starts it. Audio thread only; nothing allocates after
// construction.
template <typename Sample, typename State>
class KRNCrossfaded : public KRNSwitcheroo<Sample, State>
{
public:
    // In state initial, no transition, for blocks of up to config's block size.
    KRNCrossfaded(const KRNAudioConfig& config, State initial, float fadeTimeMs);

    // Once per block before mixing: ends a transition whose progress has settled at 1 or
    // starts the waiting one, then advances the progress by n ≤ block size samples. A
    // transition ends in the update after the first block that heard only the other signal.
    void update(unsigned int n);
    // A full transition takes ms milliseconds; 0 (or less) makes every transition a jump.
    void setFadeTime(float ms);
    // The next transition jumps instead of fading.
    void snapNextTransition() { mProgress.setSnapNext(true); }

    // The state the running transition goes to.
    State target() const { return mTarget; }
    const KRNEasingFloat<Sample>& progress() const { return mProgress; }

private:
    KRNEasingFloat<Sample> mProgress;
    State mTarget;
};

extern template class KRNCrossfaded<float, bool>;
