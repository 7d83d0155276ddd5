#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNEasingFloat.h"
#include "dsp/KRNRingBufferM.h"
#include "engine/KRNBiquadM.h"
#include "vector/KRNArray.h"

#include <memory>

// Lets each ear hear the opposite channel the way a listener hears two loudspeakers: the
// cross path is high-shelved, delayed by the interaural delay (and, for "Hyperrealistic",
// all-pass filtered to a fractional delay) and added to the other channel; the direct path
// gains what the shelf takes from the cross path, and the sum is normalised.
//
// left out = (1 + g)^−1/√2 × ((1 + g)·L − Hs(g·L) + Z(Ap(Hs(g·R)))), and likewise for right.
//
// Amount, shelf, all-pass and delay change only through their fades; the delay line keeps its
// content until clear(). Nothing allocates after construction. Audio thread.
class KRNCrossfeed
{
public:
    // Amount 0, no delay, a −13.5 dB shelf pending. The smoothed values and filters register
    // with config's resetter; config has 2 channels.
    explicit KRNCrossfeed(const KRNAudioConfig& config);

    // "Amount" in percent, 0 … 150: g = min(amount/100, 1)^0.8518…; the cross shelf goes from
    // −16 dB at 100 % and below to −12 dB at 150 %.
    void setAmount(float percent);
    // "Angle" in degrees and "Crossfeed Realism" (0 "Hyperrealistic", 1 "Realistic", 2
    // "Standard").
    void setDelay(float speakerAngleDegrees, float realism);

    // Channels 0 and 1 of block, n ≤ block size samples, in place.
    void process(KRNArrayM<double>& block, unsigned int n);
    // The delay line falls silent.
    void clear();

    unsigned int maxDelay() const { return mMaxDelay; }
    const KRNRingBufferM<double>& delayLine() const { return *mDelayLine; }

private:
    void filterCrossPath(KRNArrayM<double>& block, unsigned int n);
    // The cross path of each channel after the delay, n samples.
    struct DelayedPaths
    {
        const double* channels[2];
    };
    DelayedPaths delayCrossPath(unsigned int n);
    void normalise(KRNArrayM<double>& block, unsigned int n);

    unsigned int mMaxDelay;
    KRNArray<double> mScratchRow;
    KRNBiquadM<double> mCrossShelf;
    KRNBiquadM<double> mCrossAllpass;
    // Whole samples of the delay line; moves through fractions while it ramps.
    KRNEasingFloat<double> mDelaySamples;
    // g, 0 … 1.
    KRNEasingFloat<double> mAmount;
    std::unique_ptr<KRNRingBufferM<double>> mDelayLine;
    KRNArrayM<double> mCrossPath;
    // The shelf's output when the shelf and the all-pass run in one pass.
    KRNArrayM<double> mShelved;
    // Fractional read positions into the delay line, shared by both channels.
    KRNArray<double> mReadPositions;
    // The normalisation gain of the amount at rest.
    double mRestingAmount = 0.0;
    double mRestingGain = 1.0;
};
