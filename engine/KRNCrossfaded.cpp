/*
 * Drives a switch through timed fades, one step per block. An update either starts a waiting
 * request, ends a finished fade or leaves the state alone, and then advances the progress that the
 * owner reads for mixing.
 */
#include "engine/KRNCrossfaded.h"

#include <limits>

template <typename Sample, typename State>
KRNCrossfaded<Sample, State>::KRNCrossfaded(const KRNAudioConfig& config, State initial, float fadeTimeMs)
    : KRNSwitcheroo<Sample, State>(initial), mProgress(config), mTarget(initial)
{
    mProgress.setSpan(1);
    mProgress.setLowerClamp(0);
    mProgress.setUpperClamp(1);
    mProgress.jumpTo(0);
    mProgress.setSnapNext(true);
    setFadeTime(fadeTimeMs);
}

template <typename Sample, typename State>
void KRNCrossfaded<Sample, State>::update(unsigned int n)
{
    if (!this->inTransition())
    {
        if (this->takeUpRequest())
        {
            mTarget = this->requested();
            // The time is a quarter of the span over the slope; the slope limit makes the
            // full ramp from 0 to 1 take the fade time.
            mProgress.setTarget(1, Sample(0.25));
        }
    }
    else if (!mProgress.isRamping())
    {
        // Ending and starting sit in separate branches, so a request that is waiting here starts
        // in the next update at the earliest, from a progress put back to 0.
        this->endTransition(mTarget);
        mProgress.jumpTo(0);
    }
    mProgress.advance(n);
}

template <typename Sample, typename State>
void KRNCrossfaded<Sample, State>::setFadeTime(float ms)
{
    mProgress.setSpan(1);
    // The slope is per sample: 50 ms at 48 kHz gives 1/2400, so 0 to 1 takes 2400 samples.
    mProgress.setMaxSlope(ms > 0.0f ? Sample(1000.0 / ms / mProgress.sampleRate())
                                    : std::numeric_limits<Sample>::infinity());
    this->setFadeTimeMs(ms);
}

template class KRNCrossfaded<float, bool>;
