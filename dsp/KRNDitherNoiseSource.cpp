/*
 * Steps a bank of uniform draws, folds them in pairs into triangular noise and scales the result.
 * seed fills the whole bank, and generate then advances the part its n samples need in place, so
 * the output depends on the earlier calls and their lengths.
 */
#include "dsp/KRNDitherNoiseSource.h"

#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

namespace
{
constexpr double kModulus = 2147483647.0; // 2^31 − 1
constexpr double kMultiplier = 2147483629.0;
constexpr double kIncrement = 2147483587.0;
constexpr double kInverseModulus = 4.656612875245797e-10;
constexpr double kCentre = 1073741823.0;
} // namespace

KRNDitherNoiseSource::KRNDitherNoiseSource(unsigned int blockSize, int seed)
    : mBlockSize(blockSize), mRandom(seed), mNoiseWork(kDrawsPerSample * blockSize, true),
      mLcgState(kDrawsPerSample * blockSize, true)
{
    this->seed(seed);
}

void KRNDitherNoiseSource::seed(int s)
{
    mRandom.seed(s);
    mRandom.fill(mLcgState.data(), mLcgState.size(), 0.0, kModulus);
    mReplaceIndex = 0;
}

void KRNDitherNoiseSource::generate(double* out, unsigned int n)
{
    KRNSIMD& simd = *vKRN_activeSIMD;
    const unsigned int draws = kDrawsPerSample * mBlockSize;
    mReplaceIndex = mReplaceIndex + 1 == draws ? 0 : mReplaceIndex + 1;
    mLcgState[mReplaceIndex] = mRandom.uniform(0.0, kModulus);

    // One congruential step modulo 2^31 − 1 per draw, carried in double: the products exceed
    // 2^53, so the sequence is the one this arithmetic gives, not the exact integer one.
    const unsigned int m = kDrawsPerSample * n;
    double* state = mLcgState.data();
    vplat::vDSP_vsmsaD(state, 1, &kMultiplier, &kIncrement, state, 1, m);
    simd.vsMul(state, kInverseModulus, state, m);
    // The fraction of state / modulus, scaled back up, is the remainder modulo 2^31 − 1.
    vplat::vDSP_vfracD(state, 1, state, 1, m);
    simd.vsMul(state, kModulus, state, m);

    double* work = mNoiseWork.data();
    simd.vsAdd(state, -kCentre, work, m);
    // Ascending i is required: the write at i never passes the reads at 2i and 2i + 1.
    for (unsigned int i = 0; i < n; ++i)
        work[i] = work[2 * i] + work[2 * i + 1];
    simd.vsMul(work, mAmount * mScale * 0.5, out, n);
}
