// The gate between audio blocks and the threads that reset or replace what blocks use: a closed
// gate turns blocks away without making them wait, closing waits for the running block, and the
// two sides never work at the same time.
#include "plugin/ZebBlockGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace block_gate_tests {

namespace
{
TEST(BlockGate, AClosedGateTurnsBlocksAwayUntilTheLastCloserLeaves)
{
    ZebBlockGate gate;
    {
        const ZebBlockGate::Closed first(gate);
        {
            const ZebBlockGate::Closed second(gate);
            const ZebBlockGate::Block block(gate);
            EXPECT_FALSE(block.entered());
            EXPECT_FALSE(gate.isInBlockOnCallingThread());
        }
        const ZebBlockGate::Block block(gate);
        EXPECT_FALSE(block.entered());
    }
    {
        const ZebBlockGate::Block block(gate);
        EXPECT_TRUE(block.entered());
        EXPECT_TRUE(gate.isInBlockOnCallingThread());
    }
    EXPECT_FALSE(gate.isInBlockOnCallingThread());
}

TEST(BlockGate, ClosingWaitsForTheRunningBlock)
{
    ZebBlockGate gate;
    std::latch entered{1};
    std::atomic<bool> closing{false};
    std::atomic<bool> finished{false};
    bool inBlockElsewhere = true;
    std::thread audio([&] {
        const ZebBlockGate::Block block(gate);
        entered.count_down();
        while (!closing.load())
            std::this_thread::yield();
        // Lingers, so that a closer that did not wait would get through first.
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        finished = true;
    });
    entered.wait();
    inBlockElsewhere = gate.isInBlockOnCallingThread();
    closing = true;
    {
        const ZebBlockGate::Closed closed(gate);
        EXPECT_TRUE(finished.load());
    }
    audio.join();
    EXPECT_FALSE(inBlockElsewhere);
}

TEST(BlockGate, BlocksAndClosersNeverOverlap)
{
    ZebBlockGate gate;
    // Written by both sides without synchronisation of its own: only the gate keeps them apart.
    long shared = 0;
    std::atomic<long> enteredBlocks{0};
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        while (!stop.load())
        {
            const ZebBlockGate::Block block(gate);
            if (!block.entered())
                continue;
            ++shared;
            enteredBlocks.fetch_add(1);
        }
    });
    constexpr long closes = 20000;
    for (long i = 0; i < closes; ++i)
    {
        const ZebBlockGate::Closed closed(gate);
        ++shared;
    }
    stop = true;
    audio.join();
    EXPECT_EQ(shared, closes + enteredBlocks.load());
}
} // namespace

}  // namespace block_gate_tests
