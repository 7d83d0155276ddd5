/*
 * Computes the magnitude response of a biquad cascade at a fixed set of frequencies. The
 * constructor tabulates sine and cosine of w and 2w once; magnitude then evaluates each section's
 * numerator and denominator from the tables and multiplies the ratios into out. The rows of mWork
 * are shared scratch, so calls on one object must not overlap.
 */
#include "dsp/KRNBiquadResponse.h"

#include "dsp/KRNPlatformMath.h"
#include "vector/KRNActiveSIMD.h"

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLowestFrequency = 0.1;
} // namespace

KRNBiquadResponse::KRNBiquadResponse(const double* frequencies, unsigned int numPoints, unsigned int maxSections,
                                     double sampleRate)
    : mNumPoints(numPoints), mSampleRate(sampleRate), mCosW(numPoints, true), mCos2W(numPoints, true),
      mSinW(numPoints, true), mSin2W(numPoints, true), mFrequencies(numPoints, true), mWork(3, numPoints),
      mSections(maxSections)
{
    // Raises points below 0.1 Hz to 0.1 Hz.
    vplat::vDSP_vthrD(frequencies, 1, &kLowestFrequency, mFrequencies.data(), 1, numPoints);
    double* w = mWork[0];
    vKRN_activeSIMD->vsMul(mFrequencies.data(), kTwoPi / sampleRate, w, numPoints);
    KRNPlatformMath<double>::sincos(mSinW.data(), mCosW.data(), w, numPoints);
    // Doubled in place, after the first sincos has read w: 1000 Hz at 48000 Hz gives 0.1309, then
    // 0.2618.
    vKRN_activeSIMD->vsMul(w, 2.0, w, numPoints);
    KRNPlatformMath<double>::sincos(mSin2W.data(), mCos2W.data(), w, numPoints);
}

void KRNBiquadResponse::polynomialMagnitude(double* row, double* spare, double p0, double p1, double p2)
{
    const unsigned int n = mNumPoints;
    // Real part p0 + p1·cos w + p2·cos 2w, imaginary part −p1·sin w − p2·sin 2w.
    vKRN_activeSIMD->vsMulsMulAdd(mCosW.data(), p1, mCos2W.data(), p2, row, n);
    vKRN_activeSIMD->vsAdd(row, p0, row, n);
    // Both parts are squared in place, so row ends as √(re² + im²).
    vKRN_activeSIMD->vSq(row, n);
    vKRN_activeSIMD->vsMulsMulAdd(mSinW.data(), -p1, mSin2W.data(), -p2, spare, n);
    vKRN_activeSIMD->vSq(spare, n);
    vKRN_activeSIMD->vAdd(spare, row, n);
    KRNPlatformMath<double>::sqrt(row, row, n);
}

void KRNBiquadResponse::magnitude(double* out, const std::vector<KRNBiquadSection>& sections, unsigned int count)
{
    double* numerator = mWork[0];
    double* denominator = mWork[1];
    double* spare = mWork[2];
    // With count 0 the loop leaves out unwritten. a0 need not be 1, as the denominator includes
    // it.
    for (unsigned int k = 0; k < count; ++k)
    {
        const KRNBiquadSection& s = sections[k];
        polynomialMagnitude(numerator, spare, s.b0, s.b1, s.b2);
        polynomialMagnitude(denominator, spare, s.a0, s.a1, s.a2);
        // The divisor comes first.
        if (k == 0)
            vplat::vDSP_vdivD(denominator, 1, numerator, 1, out, 1, mNumPoints);
        else
        {
            // The ratio replaces the denominator, because out already holds the product of the
            // earlier sections.
            vplat::vDSP_vdivD(denominator, 1, numerator, 1, denominator, 1, mNumPoints);
            vKRN_activeSIMD->vMul(denominator, out, mNumPoints);
        }
    }
}
