#pragma once

#include <atomic>
#include <cstdint>

// A rectangle of four floats handed from the message thread to the OpenGL thread as one value:
// a reader gets the four floats of one write, never a mixture of two.
//
// A 16-byte std::atomic would say the same, but on x86-64 with g++ it goes through libatomic,
// which is not lock-free there (it may take a lock inside the library). This is a sequence lock
// instead: a writer makes the sequence odd, stores the floats and makes it even again; a reader
// takes the floats between two equal even readings of the sequence and tries again otherwise.
// The reader never waits for a lock that a thread holds across other work: at worst it retries
// while a writer stores four floats. Writers may be on several threads (they take turns through
// the sequence); neither side allocates or calls the system. Every field is an atomic, so the
// reader's speculative loads are no data race, and no fences are needed (the thread sanitizer,
// which does not model fences, sees exactly the orderings that hold).
struct ZebRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ZebRect&, const ZebRect&) = default;
};

class ZebRectExchange
{
public:
    ZebRectExchange() = default;
    explicit ZebRectExchange(ZebRect initial) { store(initial); }

    ZebRectExchange(const ZebRectExchange&) = delete;
    ZebRectExchange& operator=(const ZebRectExchange&) = delete;

    void store(ZebRect rect)
    {
        // Claims the write: even to odd (another writer may hold it while the value is odd).
        std::uint32_t even = sequence.load(std::memory_order_relaxed);
        while ((even & 1u) != 0 ||
               !sequence.compare_exchange_weak(even, even + 1, std::memory_order_acquire, std::memory_order_relaxed))
            even = sequence.load(std::memory_order_relaxed);
        // Release stores: a reader that sees one of these fields also sees the odd sequence.
        for (int i = 0; i < 4; ++i)
            fields[i].store(component(rect, i), std::memory_order_release);
        sequence.store(even + 2, std::memory_order_release);
    }

    ZebRect load() const
    {
        for (;;)
        {
            const std::uint32_t before = sequence.load(std::memory_order_acquire);
            // Acquire loads: the second reading of the sequence cannot move before them.
            ZebRect rect{fields[0].load(std::memory_order_acquire), fields[1].load(std::memory_order_acquire),
                         fields[2].load(std::memory_order_acquire), fields[3].load(std::memory_order_acquire)};
            if ((before & 1u) == 0 && sequence.load(std::memory_order_relaxed) == before)
                return rect;
        }
    }

private:
    static float component(const ZebRect& rect, int i)
    {
        return i == 0 ? rect.x : i == 1 ? rect.y : i == 2 ? rect.width : rect.height;
    }

    std::atomic<std::uint32_t> sequence{0};
    std::atomic<float> fields[4] = {};
};
