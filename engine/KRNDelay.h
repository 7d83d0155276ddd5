#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNRingBufferM.h"

// A multichannel delay line read at a delay chosen per call: after a push of n frames,
// read(d, out, n) gives the n frames that were pushed d frames before them. It can look
// back up to maxDelay frames for blocks of up to blockSize frames. Starts silent.
//
// Audio thread only; nothing allocates after construction.
template <typename T>
class KRNDelay
{
public:
    // Throws std::bad_alloc when the line cannot be allocated.
    KRNDelay(unsigned int numChannels, unsigned int blockSize, unsigned int maxDelay);

    // Back to silence.
    void reset();
    // Appends n ≤ blockSize frames of every channel of the line from in, which has at least
    // the line's channels.
    void push(const KRNArrayM<T>& in, unsigned int n);
    // Writes into each channel of out that the line has the n frames pushed delay frames
    // before the latest n. A delay beyond what the line holds reads its oldest frames.
    void read(unsigned int delay, KRNArrayM<T>& out, unsigned int n) const;

    unsigned int numChannels() const { return mRing.numChannels(); }
    unsigned int maxDelay() const { return mMaxDelay; }

private:
    KRNRingBufferM<T> mRing;
    unsigned int mMaxDelay;
};

extern template class KRNDelay<float>;
