/*
 * Applies a smoothed left/right position to a stereo block in place. The position advances once
 * per block; while it ramps, both gain rows are built sample by sample, and once it rests a single
 * scalar scales at most one channel, so a centred block passes untouched.
 */
#include "engine/KRNBalance.h"

#include "engine/KRNSmoothedGain.h"
#include "vector/KRNActiveSIMD.h"

namespace
{
constexpr double kSlopePerSecond = 4.0;
}

KRNBalance::KRNBalance(const KRNAudioConfig& config) : mGains(config.numChannels, config.blockSize), mPosition(config)
{
    setSlopePerSecond(mPosition, kSlopePerSecond);
}

void KRNBalance::setBalance(float percent, unsigned int n)
{
    mPosition.setTargetOverSamples(n, percent * 0.01f);
}

void KRNBalance::process(KRNArrayM<double>& block, unsigned int n)
{
    mPosition.advance(n);
    if (mPosition.isRamping())
    {
        double* left = mGains[0];
        double* right = mGains[1];
        // max(b, 0) into the left row, min(b, 0) into the right.
        vKRN_activeSIMD->vSignSplit(mPosition.buffer(), left, right, n, false);
        // With b = 0.5 the left row goes 0.5, −0.5, 0.5, 0.25, while the right row starts at 0 and
        // ends at a gain of 1.
        vKRN_activeSIMD->vNeg(left, left, n);
        vKRN_activeSIMD->vsAdd(left, 1.0, left, n);
        vKRN_activeSIMD->vSq(left, n);
        vKRN_activeSIMD->vsAdd(right, 1.0, right, n);
        vKRN_activeSIMD->vSq(right, n);
        vKRN_activeSIMD->vMul(left, block[0], n);
        vKRN_activeSIMD->vMul(right, block[1], n);
        return;
    }
    const double b = mPosition.output();
    if (b > 0.0)
        vKRN_activeSIMD->vsMul(block[0], (1.0 - b) * (1.0 - b), block[0], n);
    else if (b < 0.0)
        vKRN_activeSIMD->vsMul(block[1], (1.0 + b) * (1.0 + b), block[1], n);
}
