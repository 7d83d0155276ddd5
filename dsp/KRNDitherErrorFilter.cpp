// The error-feedback filter of the dither stage: a minimum-phase FIR whose magnitude follows a
// hearing-weighting curve raised to the shaping strength.
#include "dsp/KRNDitherStage.h"

#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <cmath>

namespace
{
// Strength by shaping choice; 0 (automatic) depends on the word length.
constexpr double kStrengths[] = {0.0, 0.0, 0.5, 0.75, 1.1};
constexpr double kAutomaticStrengthShort = 0.75; // up to 20 bits
constexpr double kAutomaticStrengthLong = 0.5;
constexpr int kLongestShortWord = 20;

// The weighting w(f) = 1 + A / (1 + (fc/f)^40) + b / √(1 + (f/230)^5.2): about 1 + b at 0 Hz,
// about 1 in the middle of the band and 1 + A (some 32 dB) above fc, with a steep step at fc.
constexpr double kHighStep = 39.31747359663593;        // 2^(16/3) − 1
constexpr double kLowStepBase = 10.31370849898476;     // 2^3.5 − 1, below 88.2 kHz
constexpr double kLowStepHighRate = 4.656854249492379; // 2^2.5 − 1
constexpr double kLowCorner = 230.0;
constexpr double kLowSlope = 5.2;
constexpr double kHighSlope = 40.0;
constexpr double kLowestFrequency = 0.1;
constexpr double kNepersToDecibels = 8.685889638065037;
constexpr double kCurveLimitDb = 300.0;

struct RateShape
{
    double upTo; // rates below this use the row
    double corner;
    double lowStep;
};
constexpr RateShape kRateShapes[] = {
    {48000.0, 17100.0, kLowStepBase},
    {88200.0, 18400.0, kLowStepBase},
    {INFINITY, 20000.0, kLowStepHighRate},
};

const RateShape& rateShape(double sampleRate)
{
    for (const RateShape& shape : kRateShapes)
        if (sampleRate < shape.upTo)
            return shape;
    return kRateShapes[std::size(kRateShapes) - 1];
}
} // namespace

double KRNDitherStage::shapingStrength() const
{
    const int choice = mShapingChoice.value;
    if (choice == 0)
        return mWordLength.value <= kLongestShortWord ? kAutomaticStrengthShort : kAutomaticStrengthLong;
    return choice > 0 && choice < static_cast<int>(std::size(kStrengths)) ? kStrengths[choice] : 0.0;
}

void KRNDitherStage::designErrorFilter()
{
    const KRNSIMD& simd = *vKRN_activeSIMD;
    const RateShape& shape = rateShape(mSampleRate);
    const unsigned int half = mFirHalfLength;
    double* frequencies = mDesigner->binFrequencies().data();
    const double zero = 0.0;
    const double spacing = mSampleRate / mFirLength;
    vplat::vDSP_vrampD(&zero, &spacing, frequencies, 1, half);

    double* weighting = mWeighting.data();
    for (unsigned int k = 0; k < half; ++k)
    {
        const double f = frequencies[k];
        weighting[k] = 1.0 + kHighStep / (1.0 + std::pow(shape.corner / std::max(f, kLowestFrequency), kHighSlope)) +
                       shape.lowStep / std::sqrt(1.0 + std::pow(f / kLowCorner, kLowSlope));
    }
    const int count = static_cast<int>(half);
    vplat::vvlog(weighting, weighting, &count);
    simd.vsMul(weighting, kNepersToDecibels, weighting, half);
    simd.vsMul(weighting, shapingStrength(), weighting, half);

    const double lowest = -kCurveLimitDb;
    const double highest = kCurveLimitDb;
    vplat::vDSP_vclipD(weighting, 1, &lowest, &highest, mDesigner->magnitude(), 1, half);
    double* h = mErrorFilter.data();
    mDesigner->designFromMagnitude(h, true);

    // First tap 1: the curve's mean level goes, its shape stays.
    const double first = h[0];
    vplat::vDSP_vsdivD(h + 1, 1, &first, h + 1, 1, mFirLength - 1);
    h[0] = 1.0;
    simd.vMul(mWindow.data(), h, mFilterTaps);
    vplat::vDSP_vclrD(h + mFilterTaps, 1, mFirLength - mFilterTaps);
    // Stored negated and reversed: errorFilter[i] = −h[taps − 1 − i].
    vplat::vDSP_vnegD(h, 1, h, 1, mFilterTaps);
    vplat::vDSP_vrvrsD(h, 1, mFilterTaps);
}
