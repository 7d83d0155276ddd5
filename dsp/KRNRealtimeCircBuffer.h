#pragma once

#include "vector/KRNArray.h"

// A fixed-length history of the last size() samples pushed. Owners hold it through the base;
// pushing and reading never allocate, only construction does (std::bad_alloc on failure).
template <typename T>
class KRNRealtimeCircBuffer
{
public:
    virtual ~KRNRealtimeCircBuffer() = default;

    // Zeroes the history.
    virtual void clear();
    virtual void push(const T* value) = 0;
    // Appends count ≤ size() samples, oldest first, as count successive pushes would.
    virtual void pushBlock(const T* samples, unsigned int count) = 0;
    // The history from offset on, oldest first: offset 0 reads all size() samples.
    virtual const T* getReadPointer(unsigned int offset) const = 0;
    // The newest count samples, oldest first.
    virtual const T* getNewest(unsigned int count) const = 0;

    unsigned int size() const { return mSize; }

protected:
    // size must be at least 1; the history starts as zeros.
    explicit KRNRealtimeCircBuffer(unsigned int size);

    unsigned int mSize;
    unsigned int mCapacity;
    KRNArray<T> mStorage;
};

// Keeps every sample twice, size() apart, so the whole history is always one contiguous,
// aligned-storage run: [writePos, writePos + size) in time order. Dot products over the history
// need no wrap test.
template <typename T>
class KRNRealtimeCircBufferContiguous final : public KRNRealtimeCircBuffer<T>
{
public:
    explicit KRNRealtimeCircBufferContiguous(unsigned int size);

    void clear() override;
    void push(const T* value) override;
    void pushBlock(const T* samples, unsigned int count) override;
    const T* getReadPointer(unsigned int offset) const override { return mWritePos + offset; }
    const T* getNewest(unsigned int count) const override { return mMirrorPos - count; }

private:
    using Base = KRNRealtimeCircBuffer<T>;

    T* mWritePos;
    T* mMirrorPos;
};

extern template class KRNRealtimeCircBuffer<double>;
extern template class KRNRealtimeCircBufferContiguous<double>;
