// The meter hub: its stores and flags, what a push queues and what it ignores, delivery
// with and after an overflow, detaching, the absence of allocation on the audio side, and
// replacing a FIFO while the audio thread pushes.
#include "dsp/MeterMessaging.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace meter_hub_tests {

namespace
{
using Message = MeterMessaging::Message;

constexpr unsigned int frames = 64;

// A block whose channel c holds value + 1000·c in every sample.
KRNArrayM<float> blockOf(unsigned int channels, float value, unsigned int numFrames = frames)
{
    KRNArrayM<float> block(channels, numFrames);
    for (unsigned int c = 0; c < channels; ++c)
        for (unsigned int i = 0; i < numFrames; ++i)
            block[c][i] = value + 1000.0f * float(c);
    return block;
}

// What a listener received: per message, the first sample of every channel and the frame count.
struct Received
{
    std::vector<std::vector<float>> firstSamples;
    std::vector<unsigned int> numFrames;

    MeterMessaging::Listener listener()
    {
        return [this](const MeterData& data) {
            const auto& message = dynamic_cast<const Message&>(data);
            std::vector<float> firsts;
            for (unsigned int c = 0; c < message.samples->numChannels(); ++c)
                firsts.push_back((*message.samples)[c][0]);
            firstSamples.push_back(firsts);
            numFrames.push_back(message.numFrames);
        };
    }
};

// A hub of three streams with a stereo listener on the given streams, open.
struct AttachedHub
{
    explicit AttachedHub(const std::vector<unsigned int>& streams = {0})
    {
        for (unsigned int stream : streams)
            hub.addListener(stream, received.listener(), 2, frames);
        hub.reopen();
    }
    MeterMessaging hub{3};
    Received received;
};

TEST(MeterMessaging, StartsClosedAndInactiveWithAnEntryPerStreamAndSlot)
{
    MeterMessaging hub(3);
    EXPECT_EQ(hub.numStores(), 60u);
    EXPECT_TRUE(hub.isClosed());
    EXPECT_FALSE(hub.isActive());
    EXPECT_FALSE(hub.hasOverflowed());
    for (unsigned int s = 0; s < 3; ++s)
    {
        EXPECT_EQ(hub.fifo(s), nullptr);
        for (unsigned int slot = 0; slot < MeterMessaging::slotsPerStream; ++slot)
            EXPECT_FALSE(hub.isSlotInUse(s, slot));
    }
}

TEST(MeterMessaging, AListenerGetsAFifoOfPreallocatedMessages)
{
    MeterMessaging hub(3);
    hub.addListener(
        1, [](const MeterData&) {}, 2, 100);
    EXPECT_TRUE(hub.isActive());
    EXPECT_TRUE(hub.isClosed()) << "only reopening takes pushes";
    EXPECT_TRUE(hub.isSlotInUse(1, 0));
    EXPECT_FALSE(hub.isSlotInUse(1, 1));
    EXPECT_FALSE(hub.isSlotInUse(0, 0));
    const MeterMessaging::Fifo* fifo = hub.fifo(1);
    ASSERT_NE(fifo, nullptr);
    EXPECT_EQ(fifo->capacity(), 46u);
    EXPECT_EQ(fifo->size(), 0u);
    for (unsigned int i = 0; i < fifo->capacity(); ++i)
    {
        EXPECT_EQ(fifo->item(i).samples->numChannels(), 2u);
        EXPECT_EQ(fifo->item(i).samples->numFrames(), 100u);
        EXPECT_EQ(fifo->item(i).numFrames, 0u);
    }
    EXPECT_THROW(hub.addListener(
                     3, [](const MeterData&) {}, 2, 100),
                 std::out_of_range);
}

TEST(MeterMessaging, DeliversEveryQueuedBlockInOrderAndEmptiesTheFifo)
{
    AttachedHub attached;
    for (float value : {1.0f, 2.0f, 3.0f})
        attached.hub.push(0, blockOf(2, value), frames);
    EXPECT_EQ(attached.hub.fifo(0)->size(), 3u);
    attached.hub.deliverToListeners();
    EXPECT_EQ(attached.received.firstSamples,
              (std::vector<std::vector<float>>{{1.0f, 1001.0f}, {2.0f, 1002.0f}, {3.0f, 1003.0f}}));
    EXPECT_EQ(attached.received.numFrames, (std::vector<unsigned int>{frames, frames, frames}));
    EXPECT_TRUE(attached.hub.fifo(0)->isEmpty());
}

TEST(MeterMessaging, CopiesChannelsAsTheMultichannelArrayDoesAndKeepsWithinTheRegisteredFrames)
{
    AttachedHub attached;
    attached.hub.push(0, blockOf(1, 7.0f), 10);
    attached.hub.push(0, blockOf(2, 8.0f, 2 * frames), 2 * frames);
    attached.hub.deliverToListeners();
    EXPECT_EQ(attached.received.firstSamples, (std::vector<std::vector<float>>{{7.0f, 7.0f}, {8.0f, 1008.0f}}));
    EXPECT_EQ(attached.received.numFrames, (std::vector<unsigned int>{10, frames}));
}

TEST(MeterMessaging, PushesThatFindNoOpenStreamChangeNothing)
{
    struct Case
    {
        const char* what;
        bool reopen;
        bool detach;
        unsigned int stream;
    };
    const Case cases[] = {
        {"closed hub", false, false, 0},
        {"stream without listener", true, false, 1},
        {"stream out of range", true, false, 7},
        {"detached hub", true, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MeterMessaging hub(3);
        Received received;
        hub.addListener(0, received.listener(), 2, frames);
        hub.addListener(2, received.listener(), 2, frames);
        if (c.reopen)
            hub.reopen();
        if (c.detach)
            hub.detachListeners();
        for (int i = 0; i < 50; ++i)
            hub.push(c.stream, blockOf(2, 1.0f), frames);
        EXPECT_FALSE(hub.hasOverflowed());
        for (unsigned int s = 0; s < 3; ++s)
        {
            if (hub.fifo(s) != nullptr)
            {
                EXPECT_EQ(hub.fifo(s)->size(), 0u);
            }
        }
        EXPECT_EQ(hub.fifo(1), nullptr);
    }
}

TEST(MeterMessaging, AfterAnOverflowOnlyTheNewestMessageIsDelivered)
{
    AttachedHub attached({0, 2});
    for (int i = 1; i <= 45; ++i)
        attached.hub.push(0, blockOf(2, float(i)), frames);
    EXPECT_EQ(attached.hub.fifo(0)->size(), 45u);
    EXPECT_FALSE(attached.hub.hasOverflowed());
    attached.hub.push(0, blockOf(2, 46.0f), frames);
    EXPECT_EQ(attached.hub.fifo(0)->size(), 45u);
    EXPECT_TRUE(attached.hub.hasOverflowed());
    attached.hub.push(2, blockOf(2, 100.0f), frames);
    attached.hub.push(2, blockOf(2, 101.0f), frames);

    attached.hub.deliverToListeners();
    EXPECT_EQ(attached.received.firstSamples.size(), 2u);
    EXPECT_EQ(attached.hub.fifo(0)->size(), 0u);
    EXPECT_EQ(attached.hub.fifo(2)->size(), 0u);
    EXPECT_FALSE(attached.hub.hasOverflowed());
    // The newest of each FIFO: the 45th block of stream 0 (the 46th was dropped), the
    // second of stream 2; the map's order decides which stream comes first.
    std::vector<float> firsts;
    for (const auto& message : attached.received.firstSamples)
        firsts.push_back(message[0]);
    std::sort(firsts.begin(), firsts.end());
    EXPECT_EQ(firsts, (std::vector<float>{45.0f, 101.0f}));

    // With the overflow cleared, delivery hands on every message again.
    attached.received = {};
    attached.hub.push(0, blockOf(2, 1.0f), frames);
    attached.hub.push(0, blockOf(2, 2.0f), frames);
    attached.hub.deliverToListeners();
    EXPECT_EQ(attached.received.firstSamples.size(), 2u);
}

TEST(MeterMessaging, DetachingSilencesTheHubUntilListenersReturn)
{
    AttachedHub attached;
    attached.hub.push(0, blockOf(2, 1.0f), frames);
    attached.hub.detachListeners();
    EXPECT_FALSE(attached.hub.isActive());
    EXPECT_TRUE(attached.hub.isClosed());
    EXPECT_FALSE(attached.hub.isSlotInUse(0, 0));
    EXPECT_NE(attached.hub.fifo(0), nullptr) << "the FIFO stays until it is replaced";
    attached.hub.deliverToListeners();
    EXPECT_TRUE(attached.received.firstSamples.empty());

    Received again;
    attached.hub.addListener(0, again.listener(), 2, frames);
    attached.hub.reopen();
    attached.hub.push(0, blockOf(2, 2.0f), frames);
    attached.hub.deliverToListeners();
    EXPECT_TRUE(attached.received.firstSamples.empty());
    EXPECT_EQ(again.firstSamples, (std::vector<std::vector<float>>{{2.0f, 1002.0f}}));
}

TEST(MeterMessaging, TheAudioSideNeverAllocates)
{
    AttachedHub attached({0});
    const KRNArrayM<float> block = blockOf(2, 1.0f);
    AllocationCounter counter;
    for (int i = 0; i < 60; ++i) // through a full FIFO and its overflow
        attached.hub.push(0, block, frames);
    attached.hub.push(1, block, frames);
    attached.hub.push(9, block, frames);
    EXPECT_TRUE(attached.hub.isActive());
    attached.hub.detachListeners();
    attached.hub.push(0, block, frames);
    EXPECT_EQ(counter.count(), 0);
}

TEST(MeterMessaging, ListenersMayBeReplacedWhileTheAudioThreadPushes)
{
    // The audio thread pushes blocks whose samples all carry the block's number; the
    // visualisation thread keeps replacing the FIFO, delivering, detaching and reopening.
    // Every delivered message must be whole (one number throughout, numbers rising), and
    // ThreadSanitizer checks that no FIFO is written after it was freed. The visualisation
    // side goes on for as long as the audio thread pushes; the block numbers stay far below
    // 2^24, where floats stop counting.
    constexpr float lastNumber = 1 << 20;
    MeterMessaging hub(3);
    std::atomic<bool> audioDone{false};
    std::latch pushing{1};
    std::thread audio([&] {
        KRNArrayM<float> block(2, frames);
        float number = 0.0f;
        pushing.count_down();
        while (number < lastNumber)
        {
            number += 1.0f;
            for (unsigned int c = 0; c < 2; ++c)
                std::fill(block[c], block[c] + frames, number);
            hub.push(0, block, frames);
        }
        audioDone = true;
    });
    pushing.wait();

    float last = 0.0f;
    bool whole = true;
    bool rising = true;
    const auto listener = [&](const MeterData& data) {
        const auto& message = dynamic_cast<const Message&>(data);
        const float number = (*message.samples)[0][0];
        for (unsigned int c = 0; c < 2; ++c)
            for (unsigned int i = 0; i < message.numFrames; ++i)
                whole = whole && (*message.samples)[c][i] == number;
        rising = rising && number > last;
        last = number;
    };
    for (int round = 0; round < 200 || !audioDone.load(); ++round)
    {
        hub.detachListeners();
        hub.addListener(0, listener, 2, frames);
        hub.reopen();
        for (int frame = 0; frame < 3; ++frame)
        {
            std::this_thread::yield();
            hub.deliverToListeners();
        }
    }
    audio.join();
    EXPECT_TRUE(whole);
    EXPECT_TRUE(rising);
}

TEST(AtomicFIFODataStore, HoldsOneLessThanItsCapacityAndCountsAcrossTheWrap)
{
    AtomicFIFODataStore<Message> fifo(4, [] { return Message{}; });
    std::vector<unsigned int> sizes;
    for (int i = 0; i < 4; ++i)
    {
        Message* slot = fifo.slotToWrite();
        if (slot != nullptr)
            fifo.publish();
        sizes.push_back(fifo.size());
    }
    EXPECT_EQ(sizes, (std::vector<unsigned int>{1, 2, 3, 3}));
    fifo.pop();
    fifo.pop();
    ASSERT_NE(fifo.slotToWrite(), nullptr);
    fifo.publish(); // the write position wraps to 0
    EXPECT_EQ(fifo.size(), 2u);
    fifo.pop();
    fifo.pop();
    EXPECT_TRUE(fifo.isEmpty());
    EXPECT_EQ(fifo.size(), 0u);
    EXPECT_EQ(AtomicFIFODataStore<Message>(1, [] { return Message{}; }).capacity(), 2u);
}
} // namespace

namespace
{
// Pushes silent blocks to stream 0, delivering as it goes; the number of silent frames the
// listener received.
unsigned int silentFramesTaken(AttachedHub& attached, unsigned int blocks)
{
    const KRNArrayM<float> silence(2, frames);
    const std::size_t before = attached.received.numFrames.size();
    for (unsigned int i = 0; i < blocks; ++i)
    {
        attached.hub.push(0, silence, frames);
        attached.hub.deliverToListeners();
    }
    unsigned int taken = 0;
    for (std::size_t m = before; m < attached.received.numFrames.size(); ++m)
    {
        EXPECT_EQ(attached.received.firstSamples[m], (std::vector<float>{0.0f, 0.0f}));
        taken += attached.received.numFrames[m];
    }
    return taken;
}
} // namespace

// Digital silence reaches a stream's listener for restAfterSilentFrames frames in a row and then
// no more, until a block with sound arrives or a new listener comes; the push count moves only
// with what is queued.
TEST(MeterMessaging, SilenceRestsAfterItsFramesUntilSoundOrANewListener)
{
    constexpr unsigned int rest = MeterMessaging::restAfterSilentFrames;
    static_assert(rest % frames == 0);
    AttachedHub attached;
    EXPECT_EQ(silentFramesTaken(attached, rest / frames + 50), rest);
    const std::uint64_t resting = attached.hub.pushCount();
    EXPECT_EQ(silentFramesTaken(attached, 10), 0u);
    EXPECT_EQ(attached.hub.pushCount(), resting) << "silence after the rest is not queued";

    // One non-zero sample anywhere in the block is sound.
    KRNArrayM<float> quiet(2, frames);
    quiet[1][frames - 1] = 1e-30f;
    attached.hub.push(0, quiet, frames);
    EXPECT_EQ(attached.hub.pushCount(), resting + 1);
    attached.hub.deliverToListeners();
    EXPECT_EQ(attached.received.numFrames.size(), rest / frames + 1);
    EXPECT_EQ(silentFramesTaken(attached, rest / frames + 50), rest);

    attached.hub.detachListeners();
    attached.hub.addListener(0, attached.received.listener(), 2, frames);
    attached.hub.reopen();
    EXPECT_EQ(silentFramesTaken(attached, 3), 3 * frames) << "a new listener is given silence again";
}

}  // namespace meter_hub_tests
