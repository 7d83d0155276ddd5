#pragma once

#include "vector/KRNArray.h"

#include <vector>

// A multichannel first-in first-out buffer whose readable samples are always contiguous:
// each channel keeps 2 × capacity samples and every sample is written at its position p and
// again at p + capacity, so the fillCount() samples starting at readIndex() never wrap.
//
// In fixed-delay mode the buffer starts full of zeros and every push first drops as many of
// the oldest samples as it appends: a delay line whose readable samples are always the last
// `capacity` samples pushed.
//
// No locking; one thread at a time. Only the constructor allocates.
template <typename T>
class KRNRingBufferM
{
public:
    // capacity must be at least 1.
    KRNRingBufferM(unsigned int numChannels, unsigned int capacity, bool fixedDelay);

    // Appends sources[c][offset … offset + n − 1] to every channel c. False, and nothing
    // written, when the samples do not fit (a fixed-delay drop stays done).
    bool push(const T* const* sources, unsigned int offset, unsigned int n);
    // Appends n copies of value to every channel, with push's rules.
    bool pushValue(unsigned int n, T value);
    // Drops the min(n, fillCount()) oldest samples.
    void pop(unsigned int n);
    // Empties the buffer without touching the samples; a fixed-delay buffer is zeroed and
    // full again.
    void clear();

    // The oldest readable sample of a channel; fillCount() samples follow contiguously.
    const T* read(unsigned int channel) const { return mChannels[channel].data() + mReadIndex; }
    // A channel's whole storage of 2 × capacity samples.
    const T* channelData(unsigned int channel) const { return mChannels[channel].data(); }
    // Length of the history that a fixed-delay reader sees from readIndex(): the samples
    // before those of the latest push (a full capacity when the two positions meet).
    unsigned int historyLength() const;

    unsigned int numChannels() const { return static_cast<unsigned int>(mChannels.size()); }
    unsigned int capacity() const { return mCapacity; }
    bool isFixedDelay() const { return mFixedDelay; }
    unsigned int readIndex() const { return mReadIndex; }
    unsigned int lastWriteIndex() const { return mLastWriteIndex; }
    unsigned int writeIndex() const { return mWriteIndex; }
    unsigned int fillCount() const { return mFillCount; }

private:
    // The common part of push and pushValue: writeRun(channel, destination, n) writes the n
    // new samples of a channel contiguously from destination; the mirror copies follow.
    template <typename WriteRun>
    bool append(unsigned int n, WriteRun writeRun);

    unsigned int mCapacity;
    bool mFixedDelay;
    unsigned int mReadIndex = 0;
    unsigned int mLastWriteIndex = 0;
    unsigned int mWriteIndex = 0;
    unsigned int mFillCount = 0;
    std::vector<KRNArray<T>> mChannels;
};

extern template class KRNRingBufferM<float>;
extern template class KRNRingBufferM<double>;
