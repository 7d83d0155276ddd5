#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNFAMEQBase.h"
#include "vector/KRNArray.h"

#include <memory>

// The bass and treble controls, the level compensation curve and the Safe Gain shift as one
// magnitude curve in dB, realised by magnitude equalisers. Normal quality: one minimum-phase
// equaliser of 2048·2^k taps for the whole curve, without latency. High quality: the curve
// weighted by a first-order high-pass at 1 kHz goes to a linear-phase equaliser of a quarter of
// 4096·2^k taps (its delay is the unit's latency), the rest to a minimum-phase one of 4096·2^k.
// k counts the doublings of the sample rate above 48 kHz.
//
// The curve is rebuilt only when asked; the equalisers filter every block. Construction
// allocates everything; curve changes design filters on the calling thread without allocating.
class KRNShelvingEqualiser
{
public:
    KRNShelvingEqualiser(const KRNAudioConfig& config, bool highQuality);
    ~KRNShelvingEqualiser();

    // The main equaliser's length for a quality at a sample rate; its curve has half as many
    // points, at i·fs / length.
    static unsigned int mainLength(double sampleRate, bool highQuality);

    // First-order shelves of gainDb with their corner at cornerHz; a cut mirrors the boost.
    void setTreble(float gainDb, float cornerHz);
    void setBass(float gainDb, float cornerHz);
    // Hands bass + treble + compensation (one value per curve point) to the equalisers. With
    // Safe Gain the curve is first shifted by −1.06 times the peak of bass + treble.
    void handOverCurve(bool safeGain, const double* compensationCurve);

    // Every channel of block, n samples, in place.
    void process(KRNArrayM<double>& block, unsigned int n);
    // Clears the equalisers' signal state before the next block; a curve handed over before that
    // block is taken up at once, without a crossfade, as every first value after a reset is.
    void reset();

    // The delay of the linear-phase part in high quality, else 0.
    int latency() const;
    unsigned int numPoints() const { return mMainPoints; }
    bool highQuality() const { return mSecondEq != nullptr; }

private:
    unsigned int mMainLength;
    unsigned int mMainPoints;
    unsigned int mSecondPoints;
    std::unique_ptr<KRNFAMEQBase<double>> mMainEq;
    std::unique_ptr<KRNFAMEQBase<double>> mSecondEq;
    bool mResetPending = false;
    KRNArray<double> mFrequencies;
    KRNArray<double> mTrebleCurve;
    KRNArray<double> mBassCurve;
    KRNArray<double> mMainCurve;
    // High quality: W(f) = 1 / √(1 + (1000/f)²) per point, the curve × W, and every fourth
    // point of it for the second equaliser.
    KRNArray<double> mHighWeights;
    KRNArray<double> mWeightedCurve;
    KRNArray<double> mSecondCurve;
};
