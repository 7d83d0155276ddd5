/*
 * Keeps a sample history in doubled storage, so that reading it needs no wrap. Single and block
 * pushes advance the same two positions, and the mirror position must stay one size above the
 * write position; clearing restores both to their starting places.
 */
#include "dsp/KRNRealtimeCircBuffer.h"

#include <algorithm>

template <typename T>
KRNRealtimeCircBuffer<T>::KRNRealtimeCircBuffer(unsigned int size)
    : mSize(size), mCapacity(2 * size), mStorage(2 * size, true)
{
}

template <typename T>
void KRNRealtimeCircBuffer<T>::clear()
{
    mStorage.clear();
}

template <typename T>
KRNRealtimeCircBufferContiguous<T>::KRNRealtimeCircBufferContiguous(unsigned int size)
    : Base(size), mWritePos(this->mStorage.data()), mMirrorPos(mWritePos + size)
{
}

template <typename T>
void KRNRealtimeCircBufferContiguous<T>::clear()
{
    Base::clear();
    mWritePos = this->mStorage.data();
    mMirrorPos = mWritePos + this->mSize;
}

template <typename T>
void KRNRealtimeCircBufferContiguous<T>::push(const T* value)
{
    *mWritePos++ = *value;
    *mMirrorPos++ = *value;
    if (mWritePos == this->mStorage.data() + this->mSize)
    {
        mWritePos = this->mStorage.data();
        mMirrorPos = mWritePos + this->mSize;
    }
}

template <typename T>
void KRNRealtimeCircBufferContiguous<T>::pushBlock(const T* samples, unsigned int count)
{
    T* const start = this->mStorage.data();
    const unsigned int size = this->mSize;
    // Running past the first half only writes the mirror of its start, which is due anyway.
    std::copy(samples, samples + count, mWritePos);
    // With size 8, write position 6 and 5 samples, toEnd is 2: slots 6 to 10 are already written,
    // two samples go to 14 and 15, the other three to 0 to 2, and writing resumes at 3.
    const unsigned int toEnd = static_cast<unsigned int>(start + size - mWritePos);
    if (toEnd < count)
    {
        std::copy(samples, samples + toEnd, mMirrorPos);
        std::copy(samples + toEnd, samples + count, start);
        mWritePos = start + (count - toEnd);
    }
    else
    {
        std::copy(samples, samples + count, mMirrorPos);
        mWritePos += count;
        if (mWritePos == start + size)
            mWritePos = start;
    }
    mMirrorPos = mWritePos + size;
}

template class KRNRealtimeCircBuffer<double>;
template class KRNRealtimeCircBufferContiguous<double>;
