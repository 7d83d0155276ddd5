/*
 * Fades between the processed block and a delayed copy of the input. The dry input has to be
 * pushed for each block, even while the fader is on, so that the line holds the right history when
 * a fade begins; update then moves the fader before process mixes.
 */
#include "engine/KRNDryWetCrossfader.h"

#include "vector/KRNActiveSIMD.h"

#include <algorithm>

namespace
{
constexpr float fadeTimeMs = 50.0f;
} // namespace

KRNDryWetCrossfader::KRNDryWetCrossfader(unsigned int numChannels, unsigned int blockSize, double sampleRate,
                                         unsigned int maxDelay)
    : mNumChannels(numChannels), mDry(numChannels, blockSize),
      mFader(KRNAudioConfig::forHost(blockSize, sampleRate, nullptr, numChannels), true, fadeTimeMs),
      mDelay(maxDelay > 0 ? std::make_unique<KRNDelay<float>>(numChannels, blockSize, maxDelay) : nullptr)
{
}

void KRNDryWetCrossfader::pushDry(const KRNArrayM<float>& input, unsigned int n)
{
    if (mDelay && input.numChannels() == mNumChannels)
    {
        mDelay->push(input, n);
        return;
    }
    // A differing channel count is mapped into mDry first, because the line expects its own
    // channel count.
    mDry.copyFrom(input, n);
    if (mDelay)
        mDelay->push(mDry, n);
}

void KRNDryWetCrossfader::readDry(KRNArrayM<float>& out, unsigned int n, unsigned int delaySamples)
{
    // Without a line delaySamples has no effect and mDry already holds the block, so copying it
    // onto itself is skipped.
    if (mDelay)
        mDelay->read(delaySamples, out, n);
    else if (&out != &mDry)
        out.copyFrom(mDry, n);
}

void KRNDryWetCrossfader::process(KRNArrayM<float>& wet, unsigned int n, unsigned int delaySamples)
{
    // During a transition this is still the state being left, which decides the fade's direction
    // below.
    const bool fromOn = mFader.current();
    if (!mFader.inTransition())
    {
        if (!fromOn)
            readDry(wet, n, delaySamples);
        return;
    }
    // With a line this replaces the contents of mDry, which pushDry has already stored there if it
    // needed them.
    readDry(mDry, n, delaySamples);
    const KRNEasingFloat<float>& progress = mFader.progress();
    const float x = progress.buffer()[0];
    if (!progress.isRamping() && (x == 0.0f || x == 1.0f))
    {
        // One signal alone, copied exactly: the dry one when it is faded from (at 0, coming
        // from off) or toward (at 1, coming from on).
        if ((x == 1.0f) == fromOn)
            wet.copyFrom(mDry, n);
        return;
    }
    const unsigned int channels = std::min(wet.numChannels(), mDry.numChannels());
    for (unsigned int c = 0; c < channels; ++c)
    {
        // Progress weights the signal faded toward: going from on to off, 0.25 means a quarter dry
        // and three quarters wet.
        const float* toward = fromOn ? mDry[c] : wet[c];
        const float* from = fromOn ? wet[c] : mDry[c];
        vKRN_activeSIMD->vCrossfade(toward, from, progress.buffer(), wet[c], n);
    }
}

void KRNDryWetCrossfader::reset()
{
    mFader.snapNextTransition();
    if (mDelay)
        mDelay->reset();
}
