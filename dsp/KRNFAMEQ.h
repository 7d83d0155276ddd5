#pragma once

#include "dsp/KRNDirectConvolver.h"
#include "dsp/KRNEasingFloat.h"
#include "dsp/KRNFAMEQBase.h"
#include "dsp/KRNFIRDesigner.h"
#include "dsp/KRNImpulseResponse.h"
#include "dsp/KRNPartitionedConvolver.h"
#include "dsp/KRNRingBufferM.h"
#include "vector/KRNArray.h"

#include <memory>
#include <type_traits>

// Realises a magnitude curve in dB as a minimum-phase or linear-phase FIR filter of a
// power-of-two length L and filters multichannel audio with it in sample type T.
//
// Each new curve is designed (windowed by a Kaiser window) and then brought in by a crossfade
// between two filter branches: the incoming branch gets √x of the block before and after the
// filter, the outgoing one √(1 − x), so the filtered signal fades as (1 − x)·old + x·new. In
// linear phase the gains after the filters follow x delayed by the filter's L/2 samples, and
// the crossfade stays open until L/2 samples after the control has arrived. Curves arriving
// during a crossfade only replace the waiting curve: one design of the latest curve follows
// the crossfade's end.
//
// A curve flat within 1e-6 dB gives a unit impulse, which a minimum-phase equaliser does not
// filter at all and a linear-phase one realises as a plain delay of L/2 samples. Branches are
// zero-latency partitioned convolvers for L > 256, direct convolvers otherwise.
//
// init allocates everything; afterwards nothing allocates, designs included, so curves may be
// set on the audio thread. One thread at a time; no locks.
template <typename T, typename U>
class KRNFAMEQ : public KRNFAMEQBase<U>
{
    static_assert(std::is_same_v<U, double>, "curves and designs are double");

public:
    KRNFAMEQ() = default;
    ~KRNFAMEQ() override;

    KRNFAMEQ(const KRNFAMEQ&) = delete;
    KRNFAMEQ& operator=(const KRNFAMEQ&) = delete;

    // A second call rebuilds the equaliser from scratch.
    void init(const KRNAudioConfig& config, unsigned int length, bool linearPhase, U windowFactor) override;
    void reset() override;
    // Negative durations count as 0.
    void setCrossfadeMs(U ms) override;
    unsigned int numBins() const override { return mBinCount; }
    void binFrequencies(U* out) const override;
    void setCurveDb(const U* curve, unsigned int count) override;
    void setCurveFromPoints(U* frequencies, const U* gainsDb, unsigned int count) override;
    bool process(KRNArrayM<float>& io, unsigned int n) override;
    bool process(KRNArrayM<double>& io, unsigned int n) override;

    // Partitions whose absolute tap sum is at or below this level relative to the largest tap
    // are skipped (20·log10 2⁻²⁴ by default).
    T levelFloorDb() const { return mLevelFloorDb; }
    bool isCrossfading() const { return mCrossfading; }
    // Filters designed since init (flat curves included).
    unsigned int designCount() const { return mDesignCount; }

private:
    template <typename S>
    bool processAnyType(KRNArrayM<S>& io, unsigned int n);
    // After advanceBranches.
    bool processOwnType(KRNArrayM<T>& io, unsigned int n);
    // Designs the waiting curve and, unless a crossfade runs, loads a ready design into the
    // next branch: made active at once when immediate, else by a crossfade.
    void advanceBranches(bool immediate);
    void designCurve();
    void loadBranch(unsigned int branch);
    void filterBranch(unsigned int branch, KRNArrayM<T>& io, unsigned int n);
    // √(1 − x) into mSqrtOldGain and √x into mSqrtNewGain.
    void crossfadeGains(const T* x, unsigned int n);
    unsigned int unitTap() const { return mLinearPhase ? mLength / 2 : 0; }

    unsigned int mNumChannels = 0;
    double mSampleRate = 0;
    KRNArray<T> mSqrtNewGain;
    std::unique_ptr<KRNEasingFloat<T>> mCrossfade;
    std::unique_ptr<KRNArrayM<T>> mFadeOutCopy;
    std::unique_ptr<KRNArrayM<T>> mConversionBuffer;
    std::unique_ptr<KRNPartitionedConvolver<T>> mPartitioned[2];
    std::unique_ptr<KRNDirectConvolver<T>> mDirect[2];
    // Linear phase: per branch a delay line of L/2 samples, which stands in for the branch's
    // convolver while it holds the unit impulse.
    std::unique_ptr<KRNRingBufferM<T>> mDelays[2];
    bool mBranchDelays[2] = {false, false};
    std::unique_ptr<KRNImpulseResponse<T>> mImpulse;
    bool mRedesignPending = false;
    bool mDesignReady = false;
    bool mCrossfading = false;
    // The branch that receives the next design; the other one is active.
    unsigned int mNextBranch = 0;
    bool mLinearPhase = false;
    bool mFirstProcess = false;
    bool mDirectMode = false;
    bool mActiveIsUnit = false;
    // Linear phase: samples processed since the control arrived.
    unsigned int mTailCount = 0;
    KRNArray<double> mScratch;
    KRNArray<double> mCurveDb;
    KRNArray<double> mWindow;
    KRNArray<T> mFir;
    unsigned int mLength = 0;
    unsigned int mBinCount = 0;
    std::unique_ptr<KRNFIRDesigner> mDesigner;
    KRNArray<T> mSqrtOldGain;
    // Linear phase: the control delayed by L/2 samples.
    std::unique_ptr<KRNRingBufferM<T>> mDelayedControl;
    unsigned int mDesignCount = 0;
    T mLevelFloorDb = std::is_same_v<T, float> ? T(-144.4944f) : T(-144.49439791871106);
};

extern template class KRNFAMEQ<float, double>;
extern template class KRNFAMEQ<double, double>;
