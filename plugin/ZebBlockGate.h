#pragma once

#include <atomic>
#include <thread>

// Keeps the audio blocks apart from the threads that reset or replace what a block uses, such
// as a host that resets the processor from another thread while a block may still run. The
// audio thread never waits: a block that finds the gate closed is skipped. Closing waits until
// the block that runs has ended, and the gate stays closed while any closer holds it.
class ZebBlockGate
{
public:
    // Audio thread, for the life of one block.
    class Block
    {
    public:
        explicit Block(ZebBlockGate& owner);
        ~Block();
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        // False when the gate was closed: the block must leave alone whatever closers touch.
        bool entered() const { return isEntered; }

    private:
        ZebBlockGate& gate;
        bool isEntered;
    };

    // Any thread but the audio thread: holds the gate closed while it exists, from the moment
    // no block runs.
    class Closed
    {
    public:
        explicit Closed(ZebBlockGate& owner);
        ~Closed();
        Closed(const Closed&) = delete;
        Closed& operator=(const Closed&) = delete;

    private:
        ZebBlockGate& gate;
    };

    // Whether the calling thread is inside an entered block.
    bool isInBlockOnCallingThread() const;

private:
    // The thread of the entered block; no thread while none runs.
    std::atomic<std::thread::id> blockThread{};
    std::atomic<int> closers{0};

    static_assert(std::atomic<std::thread::id>::is_always_lock_free);
};
