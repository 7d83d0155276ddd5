#pragma once

#include "vector/KRNArray.h"
#include "vector/VectorFFT.h"

#include <memory>

// Turns a magnitude curve of N/2 equally spaced bins (bin k at k·rate/N, linear amplitudes or
// decibels) into an N-point impulse response, N a power of two:
// - linear phase: the zero-phase response rotated by N/2, so its peak and its delay are N/2;
// - minimum phase (real cepstrum): a causal response with its energy at the front.
// Both have unit scale: a flat 0 dB curve gives a unit impulse (at 0 or at N/2).
//
// The designer owns every buffer and FFT workspace, so a design allocates nothing and may run
// on the audio thread. One thread at a time.
class KRNFIRDesigner
{
public:
    // N is the smallest power of two not below length (length ≥ 2). With a sample rate the
    // designer also keeps N/2 bin frequencies for its owner. Throws std::bad_alloc when an
    // allocation fails.
    KRNFIRDesigner(const double* sampleRate, unsigned int length, bool linearPhase);
    ~KRNFIRDesigner();

    KRNFIRDesigner(const KRNFIRDesigner&) = delete;
    KRNFIRDesigner& operator=(const KRNFIRDesigner&) = delete;

    // Reads magnitude()[0 … N/2 − 1] (the last of them also stands for the Nyquist bin) and
    // writes N taps to out. Minimum phase needs positive linear magnitudes; callers clip their
    // curves (±300 dB) first. The magnitude array is used as work storage and left overwritten.
    void designFromMagnitude(double* out, bool inputInDecibels);

    // The input curve: the caller writes bins 0 … N/2 − 1 before each design.
    double* magnitude() { return mMagnitude.data(); }
    // N/2 values kept for the owner (bin centre frequencies); empty without a sample rate. The
    // designer neither reads nor writes them.
    KRNArray<double>& binFrequencies() { return mBinFrequencies; }

    unsigned int length() const { return mLength; }
    unsigned int halfLength() const { return mHalfLength; }
    // 0 when none was given.
    double sampleRate() const { return mSampleRate; }
    bool isLinearPhase() const { return mLinearPhase; }

private:
    using ComplexFFT = vKRN_FFT::FFTData<vKRN_FFT::ComplexData, double>;
    using RealFFT = vKRN_FFT::FFTData<vKRN_FFT::RealData, double>;

    void designLinearPhase(double* out, bool inputInDecibels);
    void designMinimumPhase(double* out, bool inputInDecibels);
    // Makes the spectrum real and even over N bins: bin N − k = bin k, Nyquist = bin N/2 − 1.
    void mirror();
    // (magnitude, imaginary) ← their inverse transform divided by N.
    void inverseInPlace();

    bool mLinearPhase;
    unsigned int mLength;
    unsigned int mHalfLength;
    double mSampleRate;
    KRNArray<double> mBinFrequencies;
    KRNArray<double> mMagnitude;
    // Never cleared after construction: each inverse transform leaves its (rounding-level)
    // imaginary output here, and the next transform reads it.
    KRNArray<double> mImaginary;
    KRNArray<double> mWorkRe;
    KRNArray<double> mWorkIm;
    std::unique_ptr<ComplexFFT> mForwardFFT;
    std::unique_ptr<ComplexFFT> mInverseFFT;
    std::unique_ptr<RealFFT> mRealFFT;
};
