/*
 * Filters one channel through a cascade of biquad sections whose coefficients can change between
 * blocks. The setters write only the pending set and raise mPending; process takes the set over at
 * the start of a block, either directly or by running mNext beside mCurrent and fading. The
 * pending numbers stay after they are applied, so a later addDesignedSections without
 * clearCoefficients appends to them. Resting cascades can share one vector pass in twos or fours.
 */
#include "dsp/KRNBiquad.h"

#include "dsp/KRNBiquadPair.h"
#include "dsp/KRNCrossfadeMix.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace
{
// A change fades over span / slope = 0.15 s; the 0.25 passed as time asks for less, so the
// slope decides.
constexpr double kFadeSlopePerSecond = 6.666666666666667;
constexpr double kFadeTime = 0.25;
constexpr unsigned int kCoefficientsPerSection = 5;
} // namespace

template <typename T>
KRNBiquad<T>::KRNBiquad(const KRNAudioConfig& config, unsigned int maxSections, bool crossfadeChanges)
    : KRNAudioBase(config), mMaxSections(maxSections), mCrossfadeChanges(crossfadeChanges),
      mPendingCoefficients(kCoefficientsPerSection * maxSections, true), mScratch(config.blockSize, true),
      mDesignSections(maxSections), mCurrent(maxSections), mNext(crossfadeChanges ? maxSections : 0)
{
    if (crossfadeChanges)
    {
        // The fade registers with this cascade, which resets it.
        mFade = std::make_unique<KRNEasingFloat<T>>(memberConfig());
        // A step per sample: at 48000 Hz it is 1/7200, so the span from 0 to 1 takes 7200 samples.
        mFade->setMaxSlope(static_cast<T>(kFadeSlopePerSecond / sampleRate()));
        mFade->setSnapNext(true);
    }
    // Leaves an empty set pending, so the first block takes up a set even if no owner has supplied
    // one.
    clearCoefficients();
}

template <typename T>
void KRNBiquad<T>::clearCoefficients()
{
    mPendingCoefficients.clear();
    // b0 of each section becomes 1 and the rest stays 0: with two sections, indices 0 and 5 are
    // set.
    for (unsigned int i = 0; i < mMaxSections; ++i)
        mPendingCoefficients[kCoefficientsPerSection * i] = T(1);
    mPendingCount = 0;
    mPending = true;
}

template <typename T>
void KRNBiquad<T>::addDesignedSections(unsigned int n)
{
    if (n == 0)
        return;
    // Appending starts behind the sections already collected: with two of them, at index 10.
    T* out = mPendingCoefficients.data() + kCoefficientsPerSection * mPendingCount;
    for (unsigned int i = 0; i < n; ++i, out += kCoefficientsPerSection)
    {
        const KRNBiquadSectionT<T>& s = mDesignSections[i];
        out[0] = s.b0 / s.a0;
        out[1] = s.b1 / s.a0;
        out[2] = s.b2 / s.a0;
        out[3] = s.a1 / s.a0;
        out[4] = s.a2 / s.a0;
    }
    mPendingCount += n;
    mPending = true;
}

template <typename T>
void KRNBiquad<T>::copyCoefficientsFrom(const KRNBiquad& other)
{
    // Clearing first leaves pass-through in the sections beyond other's count. The numbers of
    // other are still there when it has already applied them; its count must fit this cascade's
    // maxSections.
    clearCoefficients();
    setCoefficients(other.mPendingCount, other.mPendingCoefficients.data());
}

template <typename T>
void KRNBiquad<T>::setCoefficients(unsigned int count, const T* normalised)
{
    // Writes 5 × count values into room for 5 × maxSections, so count must not exceed maxSections.
    std::copy_n(normalised, kCoefficientsPerSection * count, mPendingCoefficients.data());
    mPendingCount = count;
    mPending = true;
}

template <typename T>
void KRNBiquad<T>::process(T* samples, unsigned int n)
{
    if (mCrossfadeChanges)
        processCrossfaded(samples, n);
    else
        processDirect(samples, n);
}

template <typename T>
void KRNBiquad<T>::processWith(KRNBiquad& other, T* samples, T* otherSamples, unsigned int n)
{
    const unsigned int sections = mCurrent.numSections;
    // The pair kernels take double pointers only. Cascades with different or zero section counts
    // use the separate calls below.
    if constexpr (std::is_same_v<T, double>)
        if (resting() && other.resting() && sections == other.mCurrent.numSections && sections != 0)
        {
            KRNBiquadPair::process(*vKRN_activeSIMD, {samples, mCurrent.coefficients.data(), mCurrent.state.data()},
                                   {otherSamples, other.mCurrent.coefficients.data(), other.mCurrent.state.data()}, n,
                                   sections);
            afterRestingBlock();
            other.afterRestingBlock();
            return;
        }
    process(samples, n);
    other.process(otherSamples, n);
}

template <typename T>
bool KRNBiquad<T>::processSeriesWith(KRNBiquad& other, KRNBiquad& next, KRNBiquad& nextOther, T* const samples[2],
                                     T* const tap[2], unsigned int n)
{
    if constexpr (std::is_same_v<T, double>)
    {
        KRNBiquad* const all[] = {this, &other, &next, &nextOther};
        // All four are checked before a sample is touched, so after false the caller can still run
        // them one by one.
        for (const KRNBiquad* cascade : all)
            if (!cascade->resting() || cascade->mCurrent.numSections != 1)
                return false;
        const KRNBiquadPair::Cascade first[2] = {{mCurrent.coefficients.data(), mCurrent.state.data()},
                                                 {other.mCurrent.coefficients.data(), other.mCurrent.state.data()}};
        const KRNBiquadPair::Cascade second[2] = {
            {next.mCurrent.coefficients.data(), next.mCurrent.state.data()},
            {nextOther.mCurrent.coefficients.data(), nextOther.mCurrent.state.data()}};
        if (!KRNBiquadPair::processSeries(*vKRN_activeSIMD, samples, first, tap, second, n))
            return false;
        for (KRNBiquad* cascade : all)
            cascade->afterRestingBlock();
        return true;
    }
    return false;
}

template <typename T>
bool KRNBiquad<T>::resting() const
{
    // mFade exists only with crossfading, so the flag is tested before the pointer is used.
    return !mPending && !(mCrossfadeChanges && mFade->isRamping());
}

template <typename T>
void KRNBiquad<T>::afterRestingBlock()
{
    // The idle update: the settled weight is rendered again and snapping ends.
    if (mCrossfadeChanges)
        mFade->advance(1);
}

template <typename T>
void KRNBiquad<T>::processDirect(T* samples, unsigned int n)
{
    if (mPending)
    {
        // Clears the delays, so the new coefficients do not run on the old set's history; reset
        // leaves mPending as it is.
        reset();
        mCurrent.setCoefficients(mPendingCount, mPendingCoefficients.data());
        mPending = false;
    }
    mCurrent.process(samples, n);
}

template <typename T>
void KRNBiquad<T>::processCrossfaded(T* samples, unsigned int n)
{
    // While a fade runs, mPending is not looked at: a change waits for a block that starts with
    // the fade ended, and until then newer changes overwrite it.
    if (!mFade->isRamping())
    {
        if (!mPending)
        {
            mCurrent.process(samples, n);
            afterRestingBlock();
            return;
        }
        mNext.setCoefficients(mPendingCount, mPendingCoefficients.data());
        // Drops the delays left from an earlier fade, so the new set starts from silence.
        mNext.clear();
        mFade->jumpTo(T(0));
        mFade->setTarget(T(1), T(kFadeTime));
        mPending = false;
    }

    // Both cascades: the old output in samples, the new one in the scratch copy.
    std::copy_n(samples, n, mScratch.data());
    mCurrent.process(samples, n);
    mNext.process(mScratch.data(), n);
    mFade->advance(n);
    crossfadeInto(*mFade, mScratch.data(), samples, n);
    // The fade has ended: the new cascade, with its delays, is the one heard from now on.
    if (!mFade->isRamping())
        mCurrent = mNext;
}

template <typename T>
void KRNBiquad<T>::reset()
{
    mCurrent.clear();
    if (mCrossfadeChanges)
    {
        mNext.clear();
        mFade->setSnapNext(true);
    }
    // Resets the fade, registered as this cascade's member.
    KRNAudioBase::reset();
}

template class KRNBiquad<double>;
