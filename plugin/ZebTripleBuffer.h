#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

// Hands the newest of a series of records from one producer thread to one consumer thread
// without locks: each side owns one of three slots and swaps it with the middle one. The index of
// the middle slot and its "new" mark travel in one atomic, so the consumer can never take back a
// slot it has already read as if it were new. Publishing copies into a slot allocated at
// construction; only the consumer's shared copy allocates.
//
// Whatever a record holds (the processing status holds a weak pointer) is released by the
// consumer once it has copied the record, or by the publish that follows the record, never later
// by the producer: after a publish both slots the producer owns hold the newest record, and the
// consumer empties the slot it has read. So a producer on the audio thread releases only what the
// record before it held, which its own thread still keeps alive.
template <typename Record>
class ZebTripleBuffer
{
public:
    explicit ZebTripleBuffer(const Record& initial) { slots.fill(initial); }

    ZebTripleBuffer(const ZebTripleBuffer&) = delete;
    ZebTripleBuffer& operator=(const ZebTripleBuffer&) = delete;

    // Producer thread.
    void publish(const Record& record)
    {
        slots[producerSlot] = record;
        const std::uint8_t previous = middle.exchange(static_cast<std::uint8_t>(producerSlot | freshMark),
                                                      std::memory_order_acq_rel);
        producerSlot = previous & slotMask;
        slots[producerSlot] = record;
    }

    // Consumer thread: a copy of the record published last, or null when nothing new arrived
    // since the last take (nothing at all before the first publish).
    std::shared_ptr<const Record> take()
    {
        if (!takeFreshSlot())
            return nullptr;
        auto copy = std::make_shared<const Record>(slots[consumerSlot]);
        slots[consumerSlot] = Record{};
        return copy;
    }

    // Consumer thread: copies the record published last into target and returns true, or returns
    // false and leaves target as it is when nothing new arrived since the last take. Neither
    // allocates nor frees, so the audio thread may take this way.
    bool takeInto(Record& target) requires std::is_trivially_copyable_v<Record>
    {
        if (!takeFreshSlot())
            return false;
        target = slots[consumerSlot];
        return true;
    }

private:
    // Swaps the consumer's slot for the middle one when that holds a record not taken yet.
    bool takeFreshSlot()
    {
        if ((middle.load(std::memory_order_relaxed) & freshMark) == 0)
            return false;
        const std::uint8_t previous = middle.exchange(static_cast<std::uint8_t>(consumerSlot),
                                                      std::memory_order_acq_rel);
        consumerSlot = previous & slotMask;
        return true;
    }

    static constexpr std::uint8_t freshMark = 4;
    static constexpr std::uint8_t slotMask = 3;

    std::array<Record, 3> slots{};
    std::uint8_t producerSlot = 0;
    std::uint8_t consumerSlot = 2;
    std::atomic<std::uint8_t> middle{1};
};
