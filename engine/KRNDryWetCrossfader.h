#pragma once

#include "dsp/KRNArrayM.h"
#include "engine/KRNCrossfaded.h"
#include "engine/KRNDelay.h"

#include <memory>

// The master on/off fade of the host-facing wrapper: captures the unprocessed input of each
// block, delays it by the processing latency and crossfades between it and the processed
// block, linearly over 50 ms. On after construction; the first change after construction or
// reset is carried out at once.
//
// Audio thread only; nothing allocates after construction.
class KRNDryWetCrossfader
{
public:
    // numChannels: the dry path's channels (the processed block's). maxDelay: the largest
    // latency that will be asked for; 0 means no delay line. Throws the audio
    // configuration's errors for a block size below 1 or a sample rate that is not above 0.
    KRNDryWetCrossfader(unsigned int numChannels, unsigned int blockSize, double sampleRate, unsigned int maxDelay);

    // Takes one block of unprocessed input; a different channel count is mapped as
    // KRNArrayM::copyFrom does (one channel feeds every channel).
    void pushDry(const KRNArrayM<float>& input, unsigned int n);
    void setState(bool on) { mFader.setState(on); }
    // Once per block, before process.
    void update(unsigned int n) { mFader.update(n); }
    // Turns the processed block wet into the heard block, in place: unchanged while on, the
    // dry input delayed by delaySamples (≤ maxDelay) while off, a mix of the two during a fade.
    void process(KRNArrayM<float>& wet, unsigned int n, unsigned int delaySamples);
    // The next change is carried out at once; the delay line falls silent.
    void reset();

    const KRNCrossfaded<float, bool>& fader() const { return mFader; }

private:
    // The delayed dry block into out.
    void readDry(KRNArrayM<float>& out, unsigned int n, unsigned int delaySamples);

    unsigned int mNumChannels;
    KRNArrayM<float> mDry;
    KRNCrossfaded<float, bool> mFader;
    std::unique_ptr<KRNDelay<float>> mDelay;
};
