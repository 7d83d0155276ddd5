/*
 * Holds audio as one pointer per channel, aimed either into a single block of its own storage or
 * at samples owned elsewhere. setSize lays the channels out one stride apart in that block, and
 * copying must tell the two cases apart; copyFrom and clear work through the pointers alone.
 */
#include "dsp/KRNArrayM.h"

#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cstring>
#include <numeric>

template <typename T>
KRNArrayM<T>::KRNArrayM(unsigned int numChannels, unsigned int numFrames)
    : mNumChannels(numChannels), mChannels(numChannels, nullptr)
{
    setSize(numFrames);
}

// Channels first up to but not including end, sharing the source's samples: 2 and 4 give its
// channels 2 and 3 as 0 and 1. Resizing or destroying the owner leaves these pointers dangling.
template <typename T>
KRNArrayM<T>::KRNArrayM(const KRNArrayM& source, unsigned int first, unsigned int end)
    : mStride(source.mStride), mNumChannels(end - first),
      mChannels(source.mChannels.begin() + first, source.mChannels.begin() + end)
{
}

template <typename T>
KRNArrayM<T> KRNArrayM<T>::view(unsigned int numChannels)
{
    KRNArrayM result;
    result.mNumChannels = numChannels;
    result.mChannels.assign(numChannels, nullptr);
    return result;
}

template <typename T>
KRNArrayM<T>::KRNArrayM(const KRNArrayM& other)
{
    *this = other;
}

template <typename T>
KRNArrayM<T>& KRNArrayM<T>::operator=(const KRNArrayM& other)
{
    mStorage = other.mStorage;
    mNumFrames = other.mNumFrames;
    mStride = other.mStride;
    mNumChannels = other.mNumChannels;
    // An owner's pointers must aim at its own copy, not at other's storage; without storage the
    // pointers themselves are copied and the samples shared.
    if (!mStorage.empty())
    {
        mChannels.resize(mNumChannels);
        pointChannelsIntoStorage();
    }
    else if (this != &other)
        mChannels = other.mChannels;
    return *this;
}

template <typename T>
unsigned int KRNArrayM<T>::alignmentUnit()
{
    const unsigned int alignment = vKRN_alignment();
    // The least common multiple of alignment and element size, in elements: 32 bytes give 8 floats
    // or 4 doubles.
    return alignment * (sizeof(T) / std::gcd(alignment, unsigned{sizeof(T)})) / sizeof(T);
}

template <typename T>
void KRNArrayM<T>::setSize(unsigned int numFrames)
{
    mNumFrames = 0;
    mStride = 0;
    const unsigned int unit = alignmentUnit();
    // Rounds up to a whole unit, so that each channel starts aligned: 100 frames with unit 8 give
    // 107 − 3 = 104.
    const unsigned int stride = (numFrames + unit - 1) - (numFrames + unit - 1) % unit;
    const unsigned int count = mNumChannels * stride;
    if (mStorage.size() != count)
        mStorage.allocateArray(count);
    mStorage.clear();
    mStride = stride;
    mNumFrames = numFrames;
    pointChannelsIntoStorage();
}

template <typename T>
void KRNArrayM<T>::pointChannelsIntoStorage()
{
    std::fill(mChannels.begin(), mChannels.end(), nullptr);
    for (unsigned int c = 0; c < mNumChannels; ++c)
        mChannels[c] = &mStorage.at(std::size_t{c} * mStride);
}

template <typename T>
void KRNArrayM<T>::copyFrom(const KRNArrayM& other, unsigned int n)
{
    // Also keeps memcpy away from null channels, which it must not be given even for zero bytes.
    if (n == 0)
        return;
    const std::size_t bytes = std::size_t{n} * sizeof(T);
    forEachChannelPair(other.mNumChannels, mNumChannels, [&](unsigned int from, unsigned int to) {
        std::memcpy(mChannels[to], other.mChannels[from], bytes);
    });
}

template <typename T>
void KRNArrayM<T>::clear()
{
    // Covers the whole stride, padding included, and skips view channels not yet pointed anywhere.
    for (T* channel : mChannels)
        if (channel != nullptr)
            vKRN_activeSIMD->vFill(channel, T(0), mStride);
}

template class KRNArrayM<float>;
template class KRNArrayM<double>;
