#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

// Two floats in one lock-free 64-bit word, so that a reader never pairs one half of a write with
// the other half of another: the (input, output) caches of a parameter's conversions, and the
// (latest, earlier) values the window hands its visualisations.
class ZebAtomicFloatPair
{
public:
    struct Pair
    {
        float first;
        float second;
    };

    ZebAtomicFloatPair() : ZebAtomicFloatPair(Pair{0.0f, 0.0f}) {}
    explicit ZebAtomicFloatPair(Pair initial) : mBits(pack(initial)) {}

    Pair load() const { return unpack(mBits.load(std::memory_order_acquire)); }
    void store(Pair pair) { mBits.store(pack(pair), std::memory_order_release); }
    Pair exchange(Pair pair) { return unpack(mBits.exchange(pack(pair))); }
    // Replaces expected by desired when the pair still holds expected (bit for bit); true then.
    bool compareExchange(Pair expected, Pair desired)
    {
        std::uint64_t bits = pack(expected);
        return mBits.compare_exchange_strong(bits, pack(desired));
    }

private:
    static std::uint64_t pack(Pair pair)
    {
        return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(pair.first)) << 32 |
               std::bit_cast<std::uint32_t>(pair.second);
    }

    static Pair unpack(std::uint64_t bits)
    {
        return {std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32)),
                std::bit_cast<float>(static_cast<std::uint32_t>(bits))};
    }

    std::atomic<std::uint64_t> mBits;
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
};
