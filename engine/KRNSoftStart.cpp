#include "engine/KRNSoftStart.h"

#include "engine/KRNSmoothedGain.h"

KRNSoftStart::KRNSoftStart(const KRNAudioConfig& config) : mGain(config)
{
    setSlopePerSecond(mGain, kGainSlopePerSecond);
    mGain.jumpTo(1.0);
}

void KRNSoftStart::setTimeMs(float milliseconds)
{
    // A straight ramp from 0 to 1 at full slope lasts the given time; 0 gives an infinite slope.
    mGain.setSpan(1.0);
    setSlopePerSecond(mGain, 1000.0 / milliseconds);
    mEnabled = milliseconds > 0.0f;
}

void KRNSoftStart::process(KRNArrayM<double>& block, unsigned int n, bool playing)
{
    if (!playing)
        mArmed = false;
    else if (!mArmed)
    {
        mArmed = true;
        mGain.jumpTo(0.0);
        mGain.setTarget(1.0, kTargetTime);
    }
    mGain.advance(n);
    if (mGain.isRamping() && mEnabled)
        applySmoothedGain(mGain, block, n);
}
