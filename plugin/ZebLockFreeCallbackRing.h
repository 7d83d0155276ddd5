#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// A single-producer, single-consumer ring of callbacks that carries small jobs from one thread to
// another without locks: from the message thread to the audio thread, from the audio thread to
// the window. The slots are allocated once; a full ring drops the new job.
//
// A gated ring only takes jobs while its consumer is there: the window sets consumerActive before
// it drains and clears it when it goes away, so a closed window does not fill its rings. Producers
// ask canPush before they build a job at all.
template <typename Owner>
class LockFreeCallbackRing
{
public:
    using Callback = std::function<void(Owner*)>;

    static constexpr std::int32_t capacity = 100;

    explicit LockFreeCallbackRing(bool isGated) : slots(capacity), gated(isGated) {}

    LockFreeCallbackRing(const LockFreeCallbackRing&) = delete;
    LockFreeCallbackRing& operator=(const LockFreeCallbackRing&) = delete;

    bool canPush() const { return !gated || consumerActive.load(std::memory_order_acquire); }

    // Producer thread only. Copies the job into the next slot; false when the ring is full (one
    // slot always stays free, so it holds at most capacity − 1 jobs). The callable the slot held
    // before, one that already ran, is destroyed here, on the producer's thread.
    bool push(const Callback& job)
    {
        const std::int32_t w = writeIndex.load(std::memory_order_relaxed);
        const std::int32_t next = following(w);
        if (next == readIndex.load(std::memory_order_acquire))
            return false;
        Callback copy(job);
        std::swap(slots[static_cast<std::size_t>(w)], copy);
        writeIndex.store(next, std::memory_order_release);
        return true;
    }

    // Consumer thread only. Runs every waiting job with owner, in the order they were pushed; a
    // job pushed meanwhile may run in the same drain. An empty slot is skipped.
    void drain(Owner* owner)
    {
        for (std::int32_t r = readIndex.load(std::memory_order_relaxed);
             r != writeIndex.load(std::memory_order_acquire); r = readIndex.load(std::memory_order_relaxed))
        {
            if (const Callback& job = slots[static_cast<std::size_t>(r)])
                job(owner);
            readIndex.store(following(r), std::memory_order_release);
        }
    }

    // Consumer thread only. Drops every waiting job without running it: a new consumer starts with
    // nothing that was queued for the one before it. The callables stay in their slots until the
    // producer overwrites them.
    void discard() { readIndex.store(writeIndex.load(std::memory_order_acquire), std::memory_order_release); }

    // Any thread: whether jobs wait to be drained (one may arrive right after the answer).
    bool hasJobs() const
    {
        return readIndex.load(std::memory_order_acquire) != writeIndex.load(std::memory_order_acquire);
    }

    // The consumer announces itself before it drains and withdraws when it goes away.
    void setConsumerActive(bool active) { consumerActive.store(active, std::memory_order_release); }
    bool isConsumerActive() const { return consumerActive.load(std::memory_order_acquire); }

private:
    static std::int32_t following(std::int32_t index) { return index + 1 == capacity ? 0 : index + 1; }

    std::atomic<std::int32_t> readIndex{0};
    std::atomic<std::int32_t> writeIndex{0};
    std::vector<Callback> slots;
    const bool gated;
    std::atomic<bool> consumerActive{false};
};
