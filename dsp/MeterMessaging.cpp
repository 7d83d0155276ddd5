#include "dsp/MeterMessaging.h"

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

namespace
{
// Marks a push in flight for as long as it holds a FIFO pointer.
class PushInFlight
{
public:
    explicit PushInFlight(std::atomic<unsigned int>& epoch) : mEpoch(epoch)
    {
        // Sequentially consistent, as is the FIFO pointer's load after it and the consumer's
        // exchange of that pointer: a push that still sees the old FIFO is then always seen
        // as in flight by the consumer that replaced it.
        mEpoch.fetch_add(1);
    }
    ~PushInFlight() { mEpoch.fetch_add(1, std::memory_order_release); }

    PushInFlight(const PushInFlight&) = delete;
    PushInFlight& operator=(const PushInFlight&) = delete;

private:
    std::atomic<unsigned int>& mEpoch;
};
} // namespace

MeterMessaging::MeterMessaging(unsigned int numStreams) : mNumStreams(numStreams)
{
    mStores.max_load_factor(1.0f);
    mStores.reserve(std::size_t{slotsPerStream} * numStreams);
    mListeners.max_load_factor(1.0f);
    mStreams.reserve(numStreams);
    for (unsigned int s = 0; s < numStreams; ++s)
    {
        StreamSlots slots{std::make_unique<std::atomic<bool>[]>(slotsPerStream), slotsPerStream};
        for (unsigned int i = 0; i < slotsPerStream; ++i)
            slots.flags[i].store(false);
        mStreams.push_back(std::move(slots));
    }
    for (unsigned int s = 0; s < numStreams; ++s)
        for (unsigned int i = 0; i < slotsPerStream; ++i)
            mStores.emplace(std::piecewise_construct, std::forward_as_tuple(Key{int(s), int(i)}),
                            std::forward_as_tuple());
}

MeterMessaging::~MeterMessaging()
{
    // A delivery in progress finishes first.
    std::lock_guard lock(mMutex);
    mActive.exchange(false);
    mClosed.exchange(true);
}

void MeterMessaging::push(unsigned int stream, const KRNArrayM<float>& block, unsigned int numFrames)
{
    if (stream >= mNumStreams || mClosed.load() || !mStreams[stream].flags[0].load())
        return;
    const auto entry = mStores.find(Key{int(stream), 0});
    if (entry == mStores.end() || !takesBlock(stream, block, numFrames))
        return;
    const PushInFlight inFlight(mPushEpoch);
    Fifo* fifo = entry->second.published.load();
    if (fifo == nullptr)
        return;
    Message* message = fifo->slotToWrite();
    mPushCount.fetch_add(1, std::memory_order_relaxed);
    if (message == nullptr)
    {
        mOverflow.exchange(true);
        return;
    }
    message->numFrames = std::min(numFrames, message->samples->numFrames());
    message->samples->copyFrom(block, message->numFrames);
    fifo->publish();
}

bool MeterMessaging::takesBlock(unsigned int stream, const KRNArrayM<float>& block, unsigned int numFrames)
{
    std::atomic<unsigned int>& silentFrames = *mStreams[stream].silentFrames;
    // The caller's count: a view into the caller's buffer does not know its own length.
    const unsigned int frames = numFrames;
    for (unsigned int c = 0; c < block.numChannels(); ++c)
        if (std::any_of(block[c], block[c] + frames, [](float sample) { return sample != 0.0f; }))
        {
            silentFrames.store(0, std::memory_order_relaxed);
            return true;
        }
    const unsigned int silent = silentFrames.load(std::memory_order_relaxed);
    if (silent >= restAfterSilentFrames)
        return false;
    silentFrames.store(silent + frames, std::memory_order_relaxed);
    return true;
}

void MeterMessaging::addListener(unsigned int stream, Listener callback, unsigned int numChannels,
                                 unsigned int numFrames)
{
    if (stream >= mNumStreams)
        throw std::out_of_range("MeterMessaging: stream index is out of range");
    // Everything that can throw comes before the first change.
    auto fresh = std::make_unique<Fifo>(fifoCapacity, [&] {
        Message message;
        message.samples = std::make_unique<KRNArrayM<float>>(numChannels, numFrames);
        return message;
    });
    mListeners.emplace(Key{int(stream), 0}, std::move(callback));
    replaceFifo(storeOf(stream), std::move(fresh));
    // A new listener has drawn nothing yet: it is given silence again.
    mStreams[stream].silentFrames->store(0, std::memory_order_relaxed);
    // The FIFO is in place before the flag, and the flag before the hub turns active, so a
    // push that sees the flag finds the FIFO ready.
    mStreams[stream].flags[0].store(true);
    mActive.exchange(true);
}

void MeterMessaging::replaceFifo(Store& store, std::unique_ptr<Fifo> fresh)
{
    store.published.exchange(fresh.get());
    waitForPushInFlight();
    store.owned = std::move(fresh);
}

void MeterMessaging::waitForPushInFlight() const
{
    const unsigned int epoch = mPushEpoch.load();
    if (epoch % 2 == 0)
        return;
    // A push copies one block: this waits that long at most, and only the consumer waits.
    while (mPushEpoch.load(std::memory_order_acquire) == epoch)
        std::this_thread::yield();
}

void MeterMessaging::detachListeners()
{
    for (StreamSlots& slots : mStreams)
        for (unsigned int i = 0; i < slots.count; ++i)
            slots.flags[i].exchange(false);
    mListeners.clear();
    mActive.exchange(false);
    mClosed.store(true);
}

void MeterMessaging::reopen()
{
    mClosed.store(false);
}

void MeterMessaging::deliverToListeners()
{
    std::lock_guard lock(mMutex);
    if (!mActive.load())
        return;
    // Taken and cleared at once, so an overflow during this delivery counts for the next.
    const bool overflowed = mOverflow.exchange(false);
    for (auto& [key, store] : mStores)
    {
        const auto listeners = mListeners.equal_range(key);
        Fifo* fifo = store.owned.get();
        if (listeners.first == listeners.second || fifo == nullptr)
            continue;
        for (unsigned int m = fifo->size(); m > 0 && !fifo->isEmpty(); --m)
        {
            if (!overflowed || fifo->size() == 1)
                for (auto listener = listeners.first; listener != listeners.second; ++listener)
                    listener->second(fifo->front());
            fifo->pop();
        }
    }
}

const MeterMessaging::Fifo* MeterMessaging::fifo(unsigned int stream) const
{
    return mStores.at(Key{int(stream), 0}).owned.get();
}

MeterMessaging::Store& MeterMessaging::storeOf(unsigned int stream)
{
    return mStores.at(Key{int(stream), 0});
}
