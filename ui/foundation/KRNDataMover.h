#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Hands values of T from one producer thread to one consumer thread without locks and without
// blocking either side: a triple buffer. The producer edits `staging` in place and publishes it;
// the consumer takes the newest complete publication. Each side owns one of three slots and
// swaps it with the middle one; the middle slot and its "fresh" mark change in one atomic step,
// so a take never hands back a slot older than the one the consumer holds, and the producer never
// writes the slot the consumer holds. A publication that is never taken is overwritten by the
// next. Beyond copying T, neither side allocates.
template <typename T>
class KRNDataMover
{
public:
    KRNDataMover() = default;
    KRNDataMover(const KRNDataMover&) = delete;
    KRNDataMover& operator=(const KRNDataMover&) = delete;

    // Producer: copies `staging` into the producer's slot and swaps that slot into the middle.
    void publish()
    {
        slots[back] = staging;
        back = static_cast<std::uint8_t>(middle.exchange(static_cast<std::uint8_t>(back | freshMark)) & slotMask);
    }

    // Consumer: the newest published value, or null before anything was published. The value
    // stays valid and unchanged until the consumer's next take.
    const T* take()
    {
        std::uint8_t current = middle.load();
        while ((current & freshMark) != 0)
        {
            if (middle.compare_exchange_weak(current, front))
            {
                front = static_cast<std::uint8_t>(current & slotMask);
                latest = &slots[front];
                break;
            }
        }
        return latest;
    }

    // Producer-owned: edited in place between publications.
    T staging{};

private:
    static constexpr std::uint8_t freshMark = 4;
    static constexpr std::uint8_t slotMask = 3;

    std::array<T, 3> slots{};
    std::uint8_t front = 2;
    std::uint8_t back = 0;
    std::atomic<std::uint8_t> middle{1};
    const T* latest = nullptr;
};
