/*
 * Splits a stereo block into L + R and L − R, scales each with its own ramp and recombines them.
 * The setters only move the ramp targets; process advances both ramps once per block and then
 * applies them.
 */
#include "engine/KRNMidSideGains.h"

#include "engine/KRNSmoothedGain.h"
#include "vector/KRNActiveSIMD.h"

#include <cmath>

namespace
{
constexpr float kSilentDb = -96.0f;

// The matrix gain of a part: its amplitude with the ½ that undoes L + R and L − R.
double matrixGain(float decibels)
{
    // Only the exact value mutes: the exponential would leave about 0.0000079 here, and levels
    // just above or below −96 dB still go through it.
    if (decibels == kSilentDb)
        return 0.0;
    return static_cast<double>(std::exp(decibels * 0.115129254758358f)) * 0.5;
}

void configure(KRNEasingFloat<double>& gain)
{
    setSlopePerSecond(gain, kGainSlopePerSecond);
    gain.jumpTo(0.5);
}
} // namespace

KRNMidSideGains::KRNMidSideGains(const KRNAudioConfig& config)
    : mMidSide(2, config.blockSize), mMidGain(config), mSideGain(config)
{
    configure(mMidGain);
    configure(mSideGain);
}

void KRNMidSideGains::setMidGainDb(float decibels)
{
    mMidGain.setTarget(matrixGain(decibels), kTargetTime);
}

void KRNMidSideGains::setSideGainDb(float decibels)
{
    mSideGain.setTarget(matrixGain(decibels), kTargetTime);
}

void KRNMidSideGains::process(KRNArrayM<double>& block, unsigned int n)
{
    mMidGain.advance(n);
    mSideGain.advance(n);
    // The identity matrix: nothing to do.
    if (!mMidGain.isRamping() && !mSideGain.isRamping() && mMidGain.target() == 0.5 && mSideGain.target() == 0.5)
        return;
    // At 0 dB, L = 1 and R = 0.5 give 1.5 and 0.5, halved to 0.75 and 0.25, which recombine to 1
    // and 0.5. The scratch holds config.blockSize samples, so n must not exceed that.
    double* mid = mMidSide[0];
    double* side = mMidSide[1];
    vKRN_activeSIMD->vAdd(block[0], block[1], mid, n);
    vKRN_activeSIMD->vSub(block[0], block[1], side, n);
    applySmoothedGain(mMidGain, mid, n);
    applySmoothedGain(mSideGain, side, n);
    vKRN_activeSIMD->vAdd(mid, side, block[0], n);
    vKRN_activeSIMD->vSub(mid, side, block[1], n);
}
