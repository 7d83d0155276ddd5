#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"

#include <cstdint>
#include <vector>

// A stretch of one block in which the signal was above (state 1) or below (state 0) the
// threshold.
struct KRNThresholdSegment
{
    int state;
    std::uint32_t start;
    std::uint32_t length;
};

// Cuts multichannel blocks into segments above and below a level threshold and hands each
// segment to the hook of its state. The state turns "above" at the first sample where some
// channel's magnitude exceeds the threshold and "below" only after `hold` consecutive samples
// at or below it, at the sample that completes that run. The run state carries across blocks.
//
// Audio thread only, no locks. Construction and configure allocate; process does not as long
// as n stays within the configured block size.
template <typename T>
class KRNThresholdProcessor
{
public:
    // Block size, sample rate and channel count from config; threshold 0 (−∞ dB), hold 0 s,
    // enabled, state below.
    explicit KRNThresholdProcessor(const KRNAudioConfig& config);
    virtual ~KRNThresholdProcessor() = default;

    KRNThresholdProcessor(const KRNThresholdProcessor&) = delete;
    KRNThresholdProcessor& operator=(const KRNThresholdProcessor&) = delete;

    // Threshold in dB (amplitude 10^(dB/20)) and the hold time: ceil(holdSeconds·rate) + 1
    // samples at or below the threshold end an "above" stretch.
    void configure(double thresholdDb, double holdSeconds);
    // Back to the initial state (below, settled); the segment list is emptied.
    virtual void reset();
    // Switching on resets; switching off hands whole blocks to processAbove.
    void setEnabled(bool enabled);

    // Classifies the first n ≤ blockSize samples of block (which has at least the configured
    // channel count) and dispatches every non-empty segment in order.
    void process(KRNArrayM<T>& block, unsigned int n);

    bool isEnabled() const { return mEnabled; }
    int state() const { return mState; }
    unsigned int holdSamples() const { return mHoldSamples; }
    T linearThreshold() const { return mLinearThreshold; }
    // The segments of the latest process call.
    const std::vector<KRNThresholdSegment>& segments() const { return mSegments; }

protected:
    // The segment's channels start at its first sample; length is its sample count.
    virtual void processAbove([[maybe_unused]] KRNArrayM<T>& segmentView, [[maybe_unused]] unsigned int length) {}
    virtual void processBelow([[maybe_unused]] KRNArrayM<T>& segmentView, [[maybe_unused]] unsigned int length) {}

private:
    // True when some channel of block exceeds the threshold within its first n samples.
    bool anyAbove(const KRNArrayM<T>& block, unsigned int n) const;
    void scan(const KRNArrayM<T>& block, unsigned int n);
    void dispatch(KRNArrayM<T>& block);

    unsigned int mBlockSize;
    double mSampleRate;
    bool mEnabled = true;
    KRNArrayM<T> mView;
    T mLinearThreshold = 0;
    unsigned int mHoldSamples = 1;
    unsigned int mAttackSamples = 1;
    int mState = 0;
    int mLastRawState = 0;
    int mInitialState = 0;
    std::uint64_t mRunLength = 1;
    std::vector<KRNThresholdSegment> mSegments;
};

extern template class KRNThresholdProcessor<double>;
