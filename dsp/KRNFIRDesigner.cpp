#include "dsp/KRNFIRDesigner.h"

#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <bit>

namespace
{
// ln(10)/20 in its two roundings: the linear-phase design turns decibels into amplitudes with
// the lower, the minimum-phase design into log amplitudes with the upper.
constexpr double kDecibelsToAmplitudeExponent = 0.11512925464970228;
constexpr double kDecibelsToLogAmplitude = 0.11512925464970229;

int asCount(unsigned int n)
{
    return static_cast<int>(n);
}
} // namespace

KRNFIRDesigner::KRNFIRDesigner(const double* sampleRate, unsigned int length, bool linearPhase)
    : mLinearPhase(linearPhase), mLength(std::bit_ceil(length)), mHalfLength(mLength / 2),
      mSampleRate(sampleRate != nullptr ? *sampleRate : 0.0),
      mBinFrequencies(sampleRate != nullptr ? mHalfLength : 0u, true), mMagnitude(mLength, true),
      mImaginary(mLength, true), mWorkRe(linearPhase ? 0u : mLength, true), mWorkIm(linearPhase ? 0u : mLength, true),
      mForwardFFT(std::make_unique<ComplexFFT>(mLength)), mInverseFFT(std::make_unique<ComplexFFT>(mLength)),
      mRealFFT(std::make_unique<RealFFT>(mLength))
{
}

KRNFIRDesigner::~KRNFIRDesigner() = default;

void KRNFIRDesigner::designFromMagnitude(double* out, bool inputInDecibels)
{
    if (mLinearPhase)
        designLinearPhase(out, inputInDecibels);
    else
        designMinimumPhase(out, inputInDecibels);
}

void KRNFIRDesigner::mirror()
{
    double* m = mMagnitude.data();
    const unsigned int inner = mHalfLength - 1;
    std::copy(m + 1, m + 1 + inner, m + mHalfLength + 1);
    vplat::vDSP_vrvrsD(m + mHalfLength + 1, 1, inner);
    m[mHalfLength] = m[mHalfLength - 1];
}

void KRNFIRDesigner::inverseInPlace()
{
    vplat::DSPDoubleSplitComplex spectrum{mMagnitude.data(), mImaginary.data()};
    vplat::vDSP_fft_zoptD(mInverseFFT->setup, &spectrum, 1, &spectrum, 1, &mInverseFFT->temp, mInverseFFT->log2n,
                          vplat::kFFTDirection_Inverse);
    const double scale = 1.0 / mLength;
    vKRN_activeSIMD->vsMul(mMagnitude.data(), scale, mMagnitude.data(), mLength);
    vKRN_activeSIMD->vsMul(mImaginary.data(), scale, mImaginary.data(), mLength);
}

void KRNFIRDesigner::designLinearPhase(double* out, bool inputInDecibels)
{
    double* m = mMagnitude.data();
    if (inputInDecibels)
    {
        const int bins = asCount(mHalfLength);
        vKRN_activeSIMD->vsMul(m, kDecibelsToAmplitudeExponent, m, mHalfLength);
        vplat::vvexp(m, m, &bins);
    }
    mirror();
    // A real, even spectrum: its inverse is the zero-phase response, centred on sample 0.
    inverseInPlace();
    std::copy(m + mHalfLength, m + mLength, out);
    std::copy(m, m + mHalfLength, out + mHalfLength);
}

void KRNFIRDesigner::designMinimumPhase(double* out, bool inputInDecibels)
{
    double* m = mMagnitude.data();
    double* re = mWorkRe.data();
    double* im = mWorkIm.data();
    const int bins = asCount(mLength);
    if (inputInDecibels)
        vKRN_activeSIMD->vsMul(m, kDecibelsToLogAmplitude, m, mHalfLength);
    else
    {
        const int half = asCount(mHalfLength);
        vplat::vvlog(m, m, &half);
    }
    mirror();
    inverseInPlace(); // the real cepstrum

    // Fold onto the causal side; the Nyquist coefficient is dropped.
    vKRN_activeSIMD->vsMul(m + 1, 2.0, m + 1, mHalfLength - 1);
    vplat::vDSP_vclrD(m + mHalfLength, 1, mHalfLength);

    // Forward: log magnitude in re, minimum phase in im.
    vplat::DSPDoubleSplitComplex cepstrum{m, mImaginary.data()};
    vplat::DSPDoubleSplitComplex work{re, im};
    vplat::vDSP_fft_zoptD(mForwardFFT->setup, &cepstrum, 1, &work, 1, &mForwardFFT->temp, mForwardFFT->log2n,
                          vplat::kFFTDirection_Forward);
    vplat::vvexp(m, re, &bins);
    vplat::vvsincos(im, re, im, &bins);
    vKRN_activeSIMD->vMul(m, re, mLength);
    vKRN_activeSIMD->vMul(m, im, mLength);

    // Packed half spectrum: the real Nyquist value travels in the imaginary slot of bin 0.
    im[0] = re[mHalfLength];
    vplat::vDSP_fft_zroptD(mRealFFT->setup, &work, 1, &mRealFFT->split, 1, &mRealFFT->temp, mRealFFT->log2n,
                           vplat::kFFTDirection_Inverse);
    // Even samples come back in the real parts, odd samples in the imaginary parts.
    vplat::vDSP_ztocD(&mRealFFT->split, 1, reinterpret_cast<vplat::DSPDoubleComplex*>(out), 2, mHalfLength);
    vKRN_activeSIMD->vsMul(out, 1.0 / mLength, out, mLength);
}
