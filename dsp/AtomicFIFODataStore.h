#pragma once

#include "dsp/MeterData.h"

#include <algorithm>
#include <atomic>
#include <vector>

// The consumer's view of a meter FIFO.
class DataStore
{
public:
    virtual ~DataStore() = default;
    virtual bool isEmpty() const = 0;
    // The oldest message; only while not empty.
    virtual const MeterData& front() const = 0;
    virtual void pop() = 0;
    virtual unsigned int size() const = 0;
};

// A single-producer, single-consumer ring of messages built up front, so that the producer
// (the audio thread) never allocates: it fills the message at the write position in place
// and then publishes it. It holds at most capacity − 1 messages: one position always stays
// free to tell full from empty.
//
// Each side owns one index and only reads the other's: the producer publishes writeIndex
// with release after filling the message, the consumer publishes readIndex with release
// after reading it, and each acquires the other's index before touching a message.
template <typename Message>
class AtomicFIFODataStore : public DataStore
{
public:
    // max(capacity, 2) messages, each made by makeMessage().
    template <typename MakeMessage>
    AtomicFIFODataStore(unsigned int capacity, MakeMessage makeMessage) : mCapacity(std::max(capacity, 2u))
    {
        mItems.reserve(mCapacity);
        for (unsigned int i = 0; i < mCapacity; ++i)
            mItems.push_back(makeMessage());
    }

    // Consumer side.
    bool isEmpty() const override
    {
        return mReadIndex.load(std::memory_order_relaxed) == mWriteIndex.load(std::memory_order_acquire);
    }
    const Message& front() const override { return mItems[mReadIndex.load(std::memory_order_relaxed)]; }
    void pop() override
    {
        mReadIndex.store(next(mReadIndex.load(std::memory_order_relaxed)), std::memory_order_release);
    }
    unsigned int size() const override
    {
        const unsigned int read = mReadIndex.load(std::memory_order_relaxed);
        const unsigned int write = mWriteIndex.load(std::memory_order_acquire);
        return read <= write ? write - read : write + mCapacity - read;
    }

    // Producer side: the message to fill next, or null when the FIFO is full.
    Message* slotToWrite()
    {
        const unsigned int write = mWriteIndex.load(std::memory_order_relaxed);
        return next(write) == mReadIndex.load(std::memory_order_acquire) ? nullptr : &mItems[write];
    }
    // Hands the message filled through slotToWrite to the consumer.
    void publish() { mWriteIndex.store(next(mWriteIndex.load(std::memory_order_relaxed)), std::memory_order_release); }

    unsigned int capacity() const { return mCapacity; }
    const Message& item(unsigned int i) const { return mItems[i]; }

private:
    unsigned int next(unsigned int index) const { return index + 1 == mCapacity ? 0 : index + 1; }

    const unsigned int mCapacity;
    std::atomic<unsigned int> mReadIndex{0};
    std::atomic<unsigned int> mWriteIndex{0};
    std::vector<Message> mItems;
};
