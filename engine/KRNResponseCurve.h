#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNBiquadResponse.h"
#include "dsp/KRNEasingFloat.h"
#include "vector/KRNArray.h"

#include <memory>

// The listening level of the unit: the output level as a smoothed gain, and the level
// compensation curve that goes with it. At low listening levels the curve lifts bass and
// treble, above 0 dB it lowers them; "Compensation" scales it from nothing (0 %) through half
// strength (100 %) to full strength (200 %). Safe Gain lowers the level by 5 dB.
//
// The curve lies on the equaliser's points, f_k = k·fs / (2·numPoints). Setters recompute only
// when their result changes; nothing allocates after construction. Audio thread.
class KRNResponseCurve
{
public:
    // Level 0 dB, gain 1, a zero curve. The gain registers with config's resetter.
    KRNResponseCurve(const KRNAudioConfig& config, unsigned int numPoints);

    // L = outputGain (+ dimLevel when dim), c = compensation % × 0.01 × 0.5. When either
    // differs from the last, the level gain ramps to L (+ Safe Gain) and the curve becomes
    // c × (20·log10(|high shelf|·|low shelf|) + offset) for the level clamped to −60 … 20 dB.
    // False when nothing changed.
    bool setLevel(float outputGainDb, bool dim, float dimLevelDb, float compensationPercent);
    // −5 dB on the level while on.
    void setSafeGain(bool on);

    // Multiplies every channel by the level gain (nothing while it rests at 1).
    void applyLevel(KRNArrayM<double>& block, unsigned int n);

    const double* compensationCurve() const { return mCompensationCurve.data(); }
    const double* frequencies() const { return mFrequencies.data(); }
    unsigned int numPoints() const { return mNumPoints; }
    double levelDb() const { return mLevelDb; }
    double safeGainDb() const { return mSafeGainDb; }
    const KRNEasingFloat<double>& levelGain() const { return mLevelGain; }

private:
    void retargetLevelGain();
    // Writes |H| of one shelf section over the points into out.
    void shelfMagnitude(double* out, unsigned int kind, double frequency, double gainDb, double slope);
    void computeCurve();

    unsigned int mNumPoints;
    double mLevelDb = 0.0;
    double mCompensationScale = 0.0;
    double mSafeGainDb = 0.0;
    KRNArray<double> mFrequencies;
    KRNArray<double> mCompensationCurve;
    KRNArray<double> mLowShelfCurve;
    KRNEasingFloat<double> mLevelGain;
    std::unique_ptr<KRNBiquadResponse> mResponse;
};
