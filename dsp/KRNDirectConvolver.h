#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNImpulseResponse.h"

#include <memory>

// Convolves several channels with one impulse response of M taps in the time domain. Each
// channel keeps its last M input samples, so calls of any size up to the maximum block run
// on as one signal. Used for short impulses and for the head of the partitioned convolver.
//
// Allocates only at construction. One thread at a time. T = float or double.
template <typename T>
class KRNDirectConvolver
{
public:
    // A unit impulse of impulseLength taps and a zero history of numChannels channels. Throws
    // std::bad_alloc when an allocation fails.
    KRNDirectConvolver(unsigned int numChannels, unsigned int maxBlock, unsigned int impulseLength);

    // Zeroes the history and takes M new taps.
    void loadImpulse(const T* taps);
    // Takes M new taps and keeps the history.
    void setTaps(const T* taps);
    void clearHistory();

    // Filters n ≤ maxBlock() frames. in and out may be the same array. The input enters the
    // history channel by channel when the channel counts match, in's single channel into every
    // history channel when it has one, otherwise the channels both have; out receives the
    // channels that in and the history have in common.
    void process(const KRNArrayM<T>& in, KRNArrayM<T>& out, unsigned int n);
    // The same on frames offset … offset + n − 1 of inChannels channel pointers.
    void process(const T* const* in, unsigned int inChannels, T* const* out, unsigned int offset, unsigned int n);
    // Appends frames offset … offset + n − 1 of every channel to the history without filtering,
    // for an owner that computed this output another way.
    void append(const T* const* in, unsigned int offset, unsigned int n);

    const KRNImpulseResponse<T>& impulse() const { return *mImpulse; }
    unsigned int numChannels() const { return mNumChannels; }
    unsigned int maxBlock() const { return mMaxBlock; }

private:
    // Copies the new frames behind the M history samples of each channel.
    void enter(const T* const* in, unsigned int inChannels, unsigned int offset, unsigned int n);
    // Drops the oldest n samples, so the newest M lead the history again.
    void shift(unsigned int n);

    std::unique_ptr<KRNImpulseResponse<T>> mImpulse;
    unsigned int mNumChannels;
    unsigned int mMaxBlock;
    // Per channel the last M input samples, oldest first, then room for one call's input.
    std::unique_ptr<KRNArrayM<T>> mHistory;
};

extern template class KRNDirectConvolver<float>;
extern template class KRNDirectConvolver<double>;
