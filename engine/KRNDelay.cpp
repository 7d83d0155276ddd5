#include "engine/KRNDelay.h"

#include <algorithm>
#include <cstring>

template <typename T>
KRNDelay<T>::KRNDelay(unsigned int numChannels, unsigned int blockSize, unsigned int maxDelay)
    : mRing(numChannels, maxDelay + blockSize, true), mMaxDelay(maxDelay)
{
}

template <typename T>
void KRNDelay<T>::reset()
{
    mRing.clear();
}

template <typename T>
void KRNDelay<T>::push(const KRNArrayM<T>& in, unsigned int n)
{
    mRing.push(in.channels(), 0, n);
}

template <typename T>
void KRNDelay<T>::read(unsigned int delay, KRNArrayM<T>& out, unsigned int n) const
{
    // The history before the latest push ends where that push began; the mirrored storage
    // keeps every run of up to one capacity from the read position contiguous.
    const unsigned int available = mRing.historyLength();
    const unsigned int start = available - std::min(delay, available);
    const unsigned int channels = std::min(out.numChannels(), mRing.numChannels());
    for (unsigned int c = 0; c < channels; ++c)
        std::memcpy(out[c], mRing.read(c) + start, std::size_t{n} * sizeof(T));
}

template class KRNDelay<float>;
