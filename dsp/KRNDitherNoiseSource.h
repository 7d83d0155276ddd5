#pragma once

#include "dsp/KRNRandom.h"
#include "vector/KRNArray.h"

// Triangular (TPDF) dither noise: each sample is half the sum of two values uniform over
// ±(2^30 − 1), scaled so that its peaks lie at ±amount least significant bits.
//
// The values come from a bank of congruential generators, one per draw position, stepped in
// double arithmetic; every generate call first refreshes one position from a Mersenne Twister.
// All channels advance the same leading positions one after another. Seeding makes the
// sequence reproducible. Only construction allocates.
class KRNDitherNoiseSource
{
public:
    // Noise for blocks of up to blockSize samples, seeded with `seed`; amount 1 and a least
    // significant bit of 1 until the owner sets its word's.
    KRNDitherNoiseSource(unsigned int blockSize, int seed);

    void seed(int s);
    // n ≤ blockSize samples of noise.
    void generate(double* out, unsigned int n);

    // One least significant bit divided by 2^30 − 1.
    void setScale(double scale) { mScale = scale; }
    // Peak of the noise in least significant bits.
    void setAmount(double amount) { mAmount = amount; }
    double scale() const { return mScale; }
    double amount() const { return mAmount; }
    // No noise is generated at all.
    bool isSilent() const { return mAmount == 0.0 || mScale == 0.0; }

private:
    static constexpr unsigned int kDrawsPerSample = 2;

    unsigned int mBlockSize;
    KRNRandom mRandom;
    double mScale = 9.313225754828403e-10;
    double mAmount = 1.0;
    unsigned int mReplaceIndex = 0;
    KRNArray<double> mNoiseWork;
    KRNArray<double> mLcgState;
};
