#pragma once

#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNBiquadDesign.h"
#include "dsp/KRNEasingFloat.h"
#include "vector/KRNArray.h"
#include "vector/VectorBiquad.h"

#include <memory>
#include <vector>

// One channel's cascade of up to maxSections second-order sections, filtering blocks in
// place. New coefficients are collected in a pending set and applied at the start of a
// block. With crossfadeChanges a change runs a second cascade beside the first and fades to
// it over 0.15 s, so coefficient changes make no click; changes arriving during a fade
// coalesce into the latest set, applied when the fade has ended. The first set after
// construction or reset is heard at once. Without crossfading a change takes effect at the
// next block from cleared delays.
//
// An owner changes the filter with clearCoefficients, a design into designSections() at
// sampleRate(), and addDesignedSections with the design's count; or with setCoefficients
// from normalised numbers. Everything after construction runs on one thread (the audio
// thread) and allocates nothing.
template <typename T>
class KRNBiquad : public KRNAudioBase
{
public:
    KRNBiquad(const KRNAudioConfig& config, unsigned int maxSections, bool crossfadeChanges);

    // The pending set becomes maxSections pass-through sections, none of them active.
    void clearCoefficients();
    // Appends the first n sections of designSections(), divided by their a0, to the pending
    // set. The pending count plus n must not exceed maxSections.
    void addDesignedSections(unsigned int n);
    // The pending set of other (its count and coefficients) becomes this one's.
    void copyCoefficientsFrom(const KRNBiquad& other);
    // A pending set of count sections from 5 normalised numbers each (b0 b1 b2 a1 a2).
    void setCoefficients(unsigned int count, const T* normalised);

    // Filters n samples in place, 1 ≤ n ≤ block size.
    void process(T* samples, unsigned int n);
    // process on this cascade's samples and on other's, n each; both at once (KRNBiquadPair)
    // when neither takes up a change or fades in this block and they have as many sections.
    void processWith(KRNBiquad& other, T* samples, T* otherSamples, unsigned int n);
    // Channels 0 and 1 of samples through this cascade and other, then through next and
    // nextOther, in one pass (KRNBiquadPair::processSeries), with this pair's output also in
    // tap: when all four take up no change and fade in this block and have one section each.
    // False, with nothing done, otherwise.
    bool processSeriesWith(KRNBiquad& other, KRNBiquad& next, KRNBiquad& nextOther, T* const samples[2],
                           T* const tap[2], unsigned int n);

    // Clears the delays of both cascades and makes the next set take effect at once. A fade
    // in progress runs on to its end; a pending set stays pending.
    void reset() override;

    std::vector<KRNBiquadSectionT<T>>& designSections() { return mDesignSections; }

private:
    // No pending set and no fade running: the block runs the current cascade alone.
    bool resting() const;
    // What a resting block does besides filtering.
    void afterRestingBlock();
    void processDirect(T* samples, unsigned int n);
    void processCrossfaded(T* samples, unsigned int n);

    unsigned int mMaxSections;
    bool mCrossfadeChanges;
    unsigned int mPendingCount = 0;
    KRNArray<T> mPendingCoefficients;
    KRNArray<T> mScratch;
    std::vector<KRNBiquadSectionT<T>> mDesignSections;
    vKRN_biquad::Vectorized<T> mCurrent;
    vKRN_biquad::Vectorized<T> mNext;
    std::unique_ptr<KRNEasingFloat<T>> mFade;
    bool mPending = false;
};

extern template class KRNBiquad<double>;
