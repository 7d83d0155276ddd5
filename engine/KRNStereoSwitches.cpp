/*
 * Renders the block through the heard settings and, during a fade, also through the target
 * settings, then mixes the two. A latched change is taken up only between fades, and a finished
 * fade makes its target the heard state.
 */
#include "engine/KRNStereoSwitches.h"

#include "dsp/KRNCrossfadeMix.h"
#include "engine/KRNSmoothedGain.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>

KRNStereoSwitches::KRNStereoSwitches(const KRNAudioConfig& config)
    : mTargetBlock(config.numChannels, config.blockSize), mFade(config)
{
    setSlopePerSecond(mFade, kGainSlopePerSecond);
}

void KRNStereoSwitches::setSettings(const Settings& settings)
{
    // Overwrites a request still waiting, so only the newest survives.
    mNew = settings;
    mPending = true;
}

void KRNStereoSwitches::process(KRNArrayM<double>& block, unsigned int n)
{
    if (!mFading)
    {
        if (!mPending)
        {
            apply(mHeard, block, n);
            return;
        }
        mPending = false;
        mFading = true;
        mTarget = mNew;
        mFade.jumpTo(0.0);
        mFade.setTarget(1.0, kTargetTime);
    }
    crossfade(block, n);
}

void KRNStereoSwitches::crossfade(KRNArrayM<double>& block, unsigned int n)
{
    // Copied before the next line alters block in place; both paths need the unprocessed input.
    mTargetBlock.copyFrom(block, n);
    apply(mHeard, block, n);
    apply(mTarget, mTargetBlock, n);
    // Advanced once per block, outside the loop, so the channels share the same weights.
    mFade.advance(n);
    for (unsigned int c = 0; c < mTargetBlock.numChannels(); ++c)
        crossfadeInto(mFade, mTargetBlock[c], block[c], n);
    if (!mFade.isRamping())
    {
        mFading = false;
        mHeard = mTarget;
    }
}

void KRNStereoSwitches::apply(const Settings& settings, KRNArrayM<double>& block, unsigned int n)
{
    double* left = block[0];
    double* right = block[1];
    // With all three on, (1, 0.5) becomes (0.5, 1), then (0.5, −1), then −0.25 on both.
    if (settings.flip)
        vKRN_activeSIMD->vSwap(left, right, n);
    if (settings.polarity)
        vKRN_activeSIMD->vNeg(right, right, n);
    if (settings.mono)
    {
        vKRN_activeSIMD->vAdd(left, right, left, n);
        vKRN_activeSIMD->vsMul(left, 0.5, left, n);
        std::copy_n(left, n, right);
    }
}
