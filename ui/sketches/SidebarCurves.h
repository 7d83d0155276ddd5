#pragma once

#include "dsp/KRNBiquadResponse.h"
#include "vector/KRNArray.h"
#include "vector/KRNTypes.h"

// The curves the Sidebar's response view shows while an equalisation or a compensation control
// has focus, on the view's frequency grid: the bass and treble shelves of the equaliser and the
// level-dependent loudness compensation. Allocates only at construction.
class SidebarCurves
{
public:
    SidebarCurves(const float* frequencies, unsigned pointCount, double sampleRate);

    // Gains in dB, corner frequencies in Hz: the sum of both shelves into bassCurve; answers the
    // view's half height, max(|bass|, |treble|) + 1 dB and at least 4.5 dB.
    float computeEqualisation(float bassGain, float trebleGain, float bassFreq, float trebleFreq);
    // Output gain and dim level in dB, dim on when not 0, compensation in %: the compensation
    // curve in dB; answers the view's range.
    KRNRange<float> computeCompensation(float outputGain, float dim, float dimLevel, float compensation);

    unsigned pointCount;
    KRNArray<float> frequencies;
    KRNArray<float> bassCurve;
    KRNArray<float> compensationCurve;
    KRNArray<float> workCurve;
    float equalisationRange = 4.5f;
    KRNRange<float> compensationRange{0.0f, 0.0f};

private:
    // The magnitude of one section of the kind on the grid, into out.
    void shelfMagnitude(unsigned kind, double frequency, double gainDb, double slope, KRNArray<float>& out);

    KRNBiquadResponse mResponse;
    KRNArray<double> mMagnitude;
};
