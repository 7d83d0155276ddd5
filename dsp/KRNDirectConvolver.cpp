/*
 * Runs a time-domain FIR over a per-channel history buffer. Each process call places the new
 * frames behind the M older samples, convolves across the join, then slides the newest M samples
 * back to the front, so consecutive calls filter as one stream. append does the same without the
 * convolution.
 */
#include "dsp/KRNDirectConvolver.h"

#include "dsp/KRNPlatformMath.h"
#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cstring>

template <typename T>
KRNDirectConvolver<T>::KRNDirectConvolver(unsigned int numChannels, unsigned int maxBlock, unsigned int impulseLength)
    : mImpulse(std::make_unique<KRNImpulseResponse<T>>(impulseLength)), mNumChannels(numChannels), mMaxBlock(maxBlock),
      mHistory(std::make_unique<KRNArrayM<T>>(numChannels, impulseLength + maxBlock))
{
}

template <typename T>
void KRNDirectConvolver<T>::loadImpulse(const T* taps)
{
    clearHistory();
    setTaps(taps);
}

template <typename T>
void KRNDirectConvolver<T>::setTaps(const T* taps)
{
    mImpulse->load(taps);
}

template <typename T>
void KRNDirectConvolver<T>::clearHistory()
{
    mHistory->clear();
}

template <typename T>
void KRNDirectConvolver<T>::process(const KRNArrayM<T>& in, KRNArrayM<T>& out, unsigned int n)
{
    process(in.channels(), in.numChannels(), out.channels(), 0, n);
}

template <typename T>
void KRNDirectConvolver<T>::process(const T* const* in, unsigned int inChannels, T* const* out, unsigned int offset,
                                    unsigned int n)
{
    // All input is copied before any output is written, which is what lets in and out share
    // storage.
    enter(in, inChannels, offset, n);
    const unsigned int m = mImpulse->length();
    const unsigned int channels = std::min(inChannels, mNumChannels);
    // Output 0 uses history entries 1 to M, where entry M is the first new frame; with M = 4 that
    // is entries 1 to 4, and output 1 uses 2 to 5.
    for (unsigned int c = 0; c < channels; ++c)
        KRNPlatformMath<T>::convolve((*mHistory)[c] + 1, mImpulse->samples(), out[c] + offset, n, m);
    shift(n);
}

template <typename T>
void KRNDirectConvolver<T>::append(const T* const* in, unsigned int offset, unsigned int n)
{
    enter(in, mNumChannels, offset, n);
    shift(n);
}

template <typename T>
void KRNDirectConvolver<T>::enter(const T* const* in, unsigned int inChannels, unsigned int offset, unsigned int n)
{
    const unsigned int m = mImpulse->length();
    forEachChannelPair(inChannels, mNumChannels, [&](unsigned int from, unsigned int to) {
        std::memcpy((*mHistory)[to] + m, in[from] + offset, std::size_t{n} * sizeof(T));
    });
}

template <typename T>
void KRNDirectConvolver<T>::shift(unsigned int n)
{
    const unsigned int m = mImpulse->length();
    // The ranges overlap when n is less than M, hence memmove rather than memcpy.
    for (unsigned int c = 0; c < mNumChannels; ++c)
        std::memmove((*mHistory)[c], (*mHistory)[c] + n, std::size_t{m} * sizeof(T));
}

template class KRNDirectConvolver<float>;
template class KRNDirectConvolver<double>;
