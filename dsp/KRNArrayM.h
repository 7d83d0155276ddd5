#pragma once

#include "vector/KRNArray.h"

#include <vector>

// A block of samples per channel in one aligned allocation, with one pointer per channel for
// the vector kernels. Every channel starts on the kernel alignment: channels are `stride`
// samples apart, `stride` being the frame count rounded up to a whole alignment unit.
//
// A view owns no samples: its channel pointers point into another array (or wherever its
// owner points them with setChannel) and its frame count is 0.
//
// No locking; one thread at a time. setSize, the constructors and assignment allocate;
// copyFrom and the accessors do not.
template <typename T>
class KRNArrayM
{
public:
    // numChannels channels of numFrames zeros. A frame count of 0 with at least one channel
    // throws std::out_of_range "KRNArray::at() : index is out of range".
    KRNArrayM(unsigned int numChannels, unsigned int numFrames);
    // A view on channels first … end − 1 of source, with source's stride.
    KRNArrayM(const KRNArrayM& source, unsigned int first, unsigned int end);
    // A view of numChannels channels whose pointers are null until the owner sets them.
    static KRNArrayM view(unsigned int numChannels);

    // Copying an owning array makes an independent copy; copying a view copies its pointers.
    KRNArrayM(const KRNArrayM& other);
    KRNArrayM& operator=(const KRNArrayM& other);

    // Resizes to numFrames per channel; every sample is 0 afterwards, also when the size is
    // unchanged. Throws as the constructor for 0 frames; the channel pointers are then null.
    void setSize(unsigned int numFrames);

    // Copies n samples per channel from other by forEachChannelPair's rule. n must not exceed
    // either array's stride.
    void copyFrom(const KRNArrayM& other, unsigned int n);

    T* operator[](unsigned int channel) const { return mChannels[channel]; }
    T* const* channels() const { return mChannels.data(); }
    void setChannel(unsigned int channel, T* samples) { mChannels[channel] = samples; }

    unsigned int numChannels() const { return mNumChannels; }
    unsigned int numFrames() const { return mNumFrames; }
    unsigned int stride() const { return mStride; }
    bool isView() const { return mStorage.empty(); }

    // Samples per alignment unit of the active kernel: 4, 8 or 16 floats, 2, 4 or 8 doubles.
    static unsigned int alignmentUnit();

    // Sets the `stride` samples of every channel to 0. Allocates nothing.
    void clear();

private:
    KRNArrayM() = default;
    // Points channel c at sample c × stride of the storage, through its checked access.
    void pointChannelsIntoStorage();

    unsigned int mNumFrames = 0;
    unsigned int mStride = 0;
    unsigned int mNumChannels = 0;
    std::vector<T*> mChannels;
    KRNArray<T> mStorage;
};

// The channel rule by which a block passes from an array of fromChannels channels to one of
// toChannels: channel by channel when the counts match, the single source channel into every
// target channel when the source has one, otherwise the channels both have. Calls
// copy(fromChannel, toChannel) for every pair.
template <typename Copy>
void forEachChannelPair(unsigned int fromChannels, unsigned int toChannels, Copy copy)
{
    if (fromChannels == 1 && toChannels != 1)
    {
        for (unsigned int c = 0; c < toChannels; ++c)
            copy(0u, c);
        return;
    }
    const unsigned int common = fromChannels < toChannels ? fromChannels : toChannels;
    for (unsigned int c = 0; c < common; ++c)
        copy(c, c);
}

extern template class KRNArrayM<float>;
extern template class KRNArrayM<double>;
