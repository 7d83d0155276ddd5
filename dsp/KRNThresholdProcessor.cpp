/*
 * Splits each block where its level changes state and passes the pieces, in order, to virtual
 * hooks. process opens a segment with the state left by the previous block, scan appends one per
 * state change, process fills in the lengths, and dispatch calls the matching hook. The state, the
 * last raw comparison and the run length persist between calls, so a hold can span blocks.
 */
#include "dsp/KRNThresholdProcessor.h"

#include "platform/VectorPlatform.h"

#include <cmath>
#include <limits>

template <typename T>
KRNThresholdProcessor<T>::KRNThresholdProcessor(const KRNAudioConfig& config)
    : mBlockSize(config.blockSize), mSampleRate(config.sampleRate), mView(KRNArrayM<T>::view(config.numChannels))
{
    configure(-std::numeric_limits<double>::infinity(), 0.0);
    reset();
}

template <typename T>
void KRNThresholdProcessor<T>::configure(double thresholdDb, double holdSeconds)
{
    // The extra 1 keeps the count at 1 or more for a zero hold; 0.5 s at 48000 Hz gives 24001.
    mHoldSamples = static_cast<unsigned int>(std::ceil(holdSeconds * mSampleRate)) + 1;
    mAttackSamples = 1;
    // The factor is ln 10 / 20; minus infinity dB gives exactly 0, so any nonzero sample then
    // counts as above.
    mLinearThreshold = static_cast<T>(std::exp(thresholdDb * 0.11512925464970228));
    mRunLength = mState != 0 ? mAttackSamples : mHoldSamples;
    // A full cycle above and back below spans at least hold + attack samples, so a block holds
    // at most 2·ceil(blockSize / (hold + attack)) state changes after its opening segment.
    const unsigned int cycle = mHoldSamples + mAttackSamples;
    // Reserving here keeps push_back in scan from allocating: a block of 512 and a cycle of 482
    // give 2·2 + 1 = 5.
    mSegments.reserve(2 * ((mBlockSize + cycle - 1) / cycle) + 1);
}

template <typename T>
void KRNThresholdProcessor<T>::reset()
{
    mState = mLastRawState = mInitialState;
    mRunLength = mInitialState != 0 ? mAttackSamples : mHoldSamples;
    mSegments.clear();
}

template <typename T>
void KRNThresholdProcessor<T>::setEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    if (enabled)
        reset();
}

template <typename T>
void KRNThresholdProcessor<T>::process(KRNArrayM<T>& block, unsigned int n)
{
    if (!mEnabled)
    {
        processAbove(block, n);
        return;
    }
    mSegments.clear();
    // If the state flips at sample 0, this opening segment ends with length 0 and dispatch skips
    // it.
    mSegments.push_back({mState, 0, 0});
    // Below and settled, a block that never exceeds the threshold cannot change the state.
    if (mState != 0 || anyAbove(block, n))
        scan(block, n);
    // Each segment ends where the next starts, the last at n: starts 0, 100, 400 with n = 512 give
    // lengths 100, 300, 112.
    for (std::size_t s = 0; s < mSegments.size(); ++s)
    {
        const std::uint32_t end = s + 1 < mSegments.size() ? mSegments[s + 1].start : n;
        mSegments[s].length = end - mSegments[s].start;
    }
    dispatch(block);
}

template <typename T>
bool KRNThresholdProcessor<T>::anyAbove(const KRNArrayM<T>& block, unsigned int n) const
{
    for (unsigned int c = 0; c < block.numChannels(); ++c)
    {
        double peak = 0.0;
        vplat::vDSP_maxmgvD(block[c], 1, &peak, n);
        if (peak > mLinearThreshold)
            return true;
    }
    return false;
}

template <typename T>
void KRNThresholdProcessor<T>::scan(const KRNArrayM<T>& block, unsigned int n)
{
    const unsigned int channels = block.numChannels();
    for (unsigned int i = 0; i < n; ++i)
    {
        int above = 0;
        for (unsigned int c = 0; c < channels && above == 0; ++c)
            above = std::abs(block[c][i]) > mLinearThreshold ? 1 : 0;
        // With mHoldSamples = 3, one loud sample then three quiet ones gives quiet runs 1, 2, 3;
        // the state drops at index 3, so indices 0 to 2 stay above.
        mRunLength = above == mLastRawState ? mRunLength + 1 : 1;
        const unsigned int needed = above != 0 ? mAttackSamples : mHoldSamples;
        if (mRunLength >= needed)
        {
            // Capping the run stops it growing through long steady stretches; a sample of the
            // other kind still restarts it at 1.
            mRunLength = needed;
            if (above != mState)
            {
                mState = above;
                mSegments.push_back({above, i, 0});
            }
        }
        mLastRawState = above;
    }
}

template <typename T>
void KRNThresholdProcessor<T>::dispatch(KRNArrayM<T>& block)
{
    for (const KRNThresholdSegment& segment : mSegments)
    {
        if (segment.length == 0)
            continue;
        for (unsigned int c = 0; c < mView.numChannels(); ++c)
            mView.setChannel(c, block[c] + segment.start);
        if (segment.state != 0)
            processAbove(mView, segment.length);
        else
            processBelow(mView, segment.length);
    }
}

template class KRNThresholdProcessor<double>;
