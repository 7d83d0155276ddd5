/*
 * Implements a multichannel first-in first-out buffer on doubled storage. Both kinds of push share
 * one append routine, which writes and mirrors each channel's run and then moves the indices
 * common to all channels. The fill count tells a full buffer from an empty one, as the read and
 * write indices are equal in both cases.
 */
#include "dsp/KRNRingBufferM.h"

#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cstring>

template <typename T>
KRNRingBufferM<T>::KRNRingBufferM(unsigned int numChannels, unsigned int capacity, bool fixedDelay)
    : mCapacity(capacity), mFixedDelay(fixedDelay)
{
    mChannels.reserve(numChannels);
    for (unsigned int c = 0; c < numChannels; ++c)
        mChannels.emplace_back(2 * capacity, true);
    if (fixedDelay)
        mFillCount = capacity;
}

template <typename T>
bool KRNRingBufferM<T>::push(const T* const* sources, unsigned int offset, unsigned int n)
{
    return append(n, [&](unsigned int channel, T* destination, unsigned int count) {
        std::memcpy(destination, sources[channel] + offset, std::size_t{count} * sizeof(T));
    });
}

template <typename T>
bool KRNRingBufferM<T>::pushValue(unsigned int n, T value)
{
    return append(n, [&](unsigned int, T* destination, unsigned int count) {
        vKRN_activeSIMD->vFill(destination, value, count);
    });
}

template <typename T>
template <typename WriteRun>
bool KRNRingBufferM<T>::append(unsigned int n, WriteRun writeRun)
{
    // Dropping first makes the room. If n exceeds the capacity, this empties the buffer and the
    // push then fails.
    if (mFixedDelay)
        pop(n);
    if (mCapacity - mFillCount < n)
        return false;
    if (n != 0)
    {
        // The run from writeIndex fits in the doubled storage; then the part before the end
        // is mirrored above it and the part past the end (if any) to the start.
        const unsigned int beforeEnd = std::min(n, mCapacity - mWriteIndex);
        // With capacity 8, write index 5 and n = 4, the run fills 5 to 8; 5 to 7 are copied to 13
        // to 15, 8 is copied to 0, and the next write index is 1.
        const unsigned int pastEnd = n - beforeEnd;
        for (unsigned int c = 0; c < mChannels.size(); ++c)
        {
            T* samples = mChannels[c].data();
            writeRun(c, samples + mWriteIndex, n);
            std::memcpy(samples + mWriteIndex + mCapacity, samples + mWriteIndex, std::size_t{beforeEnd} * sizeof(T));
            if (pastEnd != 0)
                std::memcpy(samples, samples + mCapacity, std::size_t{pastEnd} * sizeof(T));
        }
    }
    mLastWriteIndex = mWriteIndex;
    mWriteIndex = (mWriteIndex + n) % mCapacity;
    mFillCount += n;
    return true;
}

template <typename T>
void KRNRingBufferM<T>::pop(unsigned int n)
{
    const unsigned int m = std::min(n, mFillCount);
    mReadIndex = (mReadIndex + m) % mCapacity;
    mFillCount -= m;
}

template <typename T>
void KRNRingBufferM<T>::clear()
{
    mReadIndex = 0;
    mLastWriteIndex = 0;
    mWriteIndex = 0;
    mFillCount = 0;
    // A plain buffer may keep stale samples, since a push overwrites them before they become
    // readable; a fixed-delay buffer is readable at once and needs zeros.
    if (!mFixedDelay)
        return;
    for (KRNArray<T>& channel : mChannels)
        channel.clear();
    mFillCount = mCapacity;
}

template <typename T>
unsigned int KRNRingBufferM<T>::historyLength() const
{
    // The unsigned difference may wrap, and adding the capacity brings it back: last write 2, read
    // 6 and capacity 8 give 4.
    return mLastWriteIndex - mReadIndex + (mReadIndex >= mLastWriteIndex ? mCapacity : 0);
}

template class KRNRingBufferM<float>;
template class KRNRingBufferM<double>;
