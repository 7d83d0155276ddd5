#pragma once

#include "dsp/AtomicFIFODataStore.h"
#include "dsp/KRNArrayM.h"
#include "dsp/MeterData.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

// The bridge over which a processing unit hands blocks of audio to the visualisations.
//
// The audio thread pushes a copy of a block into a stream's FIFO; the visualisation thread
// drains the FIFOs once per frame and hands every message to the listeners of its stream.
// A push never locks, waits or allocates: a full FIFO drops the block and raises the
// overflow flag, after which the next delivery hands on only the newest message of each FIFO.
//
// Threads: one producer (the audio thread: push, isActive) and one consumer (the
// visualisation thread: addListener, detachListeners, reopen, deliverToListeners). The hub
// is shared through std::shared_ptr and may outlive its processing unit.
class MeterMessaging
{
public:
    using Listener = std::function<void(const MeterData&)>;
    using Message = SharedMeterTypes::KRNAudioBufferMeter<float>;
    using Fifo = AtomicFIFODataStore<Message>;

    // Slots per stream; the system uses slot 0 of each.
    static constexpr unsigned int slotsPerStream = 20;
    // Messages in every FIFO built for a hub, of which 45 can be queued.
    static constexpr unsigned int fifoCapacity = 46;
    // Longer than any listener's analysis window: 2.7 s at 48 kHz.
    static constexpr unsigned int restAfterSilentFrames = 1u << 17;

    // A closed, inactive hub of numStreams streams with an (empty) entry for every stream
    // and slot, so the audio thread only ever looks entries up.
    explicit MeterMessaging(unsigned int numStreams);
    ~MeterMessaging();

    MeterMessaging(const MeterMessaging&) = delete;
    MeterMessaging& operator=(const MeterMessaging&) = delete;

    // Audio thread. Copies numFrames frames of block into the next free message of the
    // stream (channels as KRNArrayM::copyFrom; at most the frame count the listener
    // registered). Does nothing while the hub is closed, for a stream without listener or
    // out of range; a full FIFO drops the block and raises the overflow flag. A stream that has
    // taken restAfterSilentFrames frames of digital silence in a row since its listener came
    // takes no more silence: its listeners have drawn silence by then, and more of it would
    // draw the same.
    void push(unsigned int stream, const KRNArrayM<float>& block, unsigned int numFrames);

    // Visualisation thread. Registers callback for stream and gives the stream a new FIFO
    // of fifoCapacity messages of numChannels × numFrames samples, replacing the one it
    // had; then marks the stream in use and the hub active. Safe while the audio thread
    // pushes: the old FIFO is freed only once no push can still be writing into it.
    // Throws std::out_of_range "MeterMessaging: stream index is out of range" for a stream
    // the hub does not have, std::bad_alloc when memory runs out (nothing is changed then).
    void addListener(unsigned int stream, Listener callback, unsigned int numChannels, unsigned int numFrames);
    // Visualisation thread. Clears every stream's flags, removes every listener, makes the
    // hub inactive and closes it. The FIFOs stay until addListener replaces them.
    void detachListeners();
    // Visualisation thread, after the listeners have been registered: pushes are taken again.
    void reopen();
    // Visualisation thread, once per frame. Hands every queued message of each stream with
    // listeners to them, oldest first, and pops it; after an overflow only the newest
    // message of each FIFO is handed on. An exception from a listener leaves this call;
    // the message it was given stays queued.
    void deliverToListeners();

    // Audio thread: at least one listener is attached and deliveries run.
    bool isActive() const { return mActive.load(); }

    unsigned int numStreams() const { return mNumStreams; }
    bool isClosed() const { return mClosed.load(); }
    bool hasOverflowed() const { return mOverflow.load(); }
    // Any thread: counts the blocks pushed into a FIFO or dropped by a full one; a change means
    // a delivery is due.
    std::uint64_t pushCount() const { return mPushCount.load(std::memory_order_relaxed); }
    bool isSlotInUse(unsigned int stream, unsigned int slot) const { return mStreams[stream].flags[slot].load(); }
    std::size_t numStores() const { return mStores.size(); }
    // The FIFO of a stream's slot 0 (null before its first listener); consumer side.
    const Fifo* fifo(unsigned int stream) const;

private:
    struct Key
    {
        int stream;
        int slot;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const { return static_cast<std::size_t>(key.stream ^ key.slot); }
    };
    // The consumer owns the FIFO; the producer only sees the published pointer.
    struct Store
    {
        std::unique_ptr<Fifo> owned;
        std::atomic<Fifo*> published{nullptr};
    };
    struct StreamSlots
    {
        std::unique_ptr<std::atomic<bool>[]> flags;
        unsigned int count = 0;
        // Silent frames pushed in a row; the producer counts, the consumer restarts the count.
        std::unique_ptr<std::atomic<unsigned int>> silentFrames = std::make_unique<std::atomic<unsigned int>>(0u);
    };

    // Publishes fresh as the store's FIFO and frees the previous one once no push that may
    // have picked it up is still running.
    void replaceFifo(Store& store, std::unique_ptr<Fifo> fresh);
    // Producer: counts the block's silent frames; false once the stream rests in silence.
    bool takesBlock(unsigned int stream, const KRNArrayM<float>& block, unsigned int numFrames);
    // Returns when the push that was running at the call, if any, has finished.
    void waitForPushInFlight() const;
    Store& storeOf(unsigned int stream);

    std::unordered_map<Key, Store, KeyHash> mStores;
    std::unordered_multimap<Key, Listener, KeyHash> mListeners;
    std::vector<StreamSlots> mStreams;
    const unsigned int mNumStreams;
    std::atomic<bool> mOverflow{false};
    std::atomic<std::uint64_t> mPushCount{0};
    std::atomic<bool> mActive{false};
    std::atomic<bool> mClosed{true};
    // Odd while a push is between looking up its FIFO and finishing with it; the consumer
    // reads it to know when a FIFO it has unpublished can no longer be in use.
    std::atomic<unsigned int> mPushEpoch{0};
    std::mutex mMutex;
};
