/*
 * Builds wrappers in the shared test format and drives them block by block on the calling thread.
 * The two render functions share one block loop and differ in block size and stop condition, while
 * processUntil repeats a single noise block until a condition holds or time runs out. ReleaseWatch
 * ties a small object to a unit's lifetime, and that object's destructor writes the current thread
 * into a record the watch shares.
 */
#include "engine/tests/PublicDSPHarness.h"

#include "testing/Deadlines.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace engine_test
{
std::unique_ptr<KRNPublicDSP> makeWrapper(bool highQuality)
{
    return std::make_unique<KRNPublicDSP>(hostConfig(kWrapperFs, int(kWrapperBlock)), highQuality);
}

namespace
{
Stereo renderBlocksUntil(KRNPublicDSP& wrapper, const Stereo& input, unsigned int blockSize,
                         const std::function<bool()>& stop, const WrapperHook& beforeBlock)
{
    return renderBlocks(input, blockSize,
                        [&](const KRNArrayM<float>& in, KRNArrayM<float>& out, unsigned int n, std::size_t offset) {
                            // The hook is optional, and calling an empty std::function would
                            // throw.
                            if (beforeBlock)
                                beforeBlock(wrapper, offset);
                            wrapper.process(in, out, n, false);
                            // The stop condition is asked after processing, so the block during
                            // which it becomes true is still part of the output.
                            return !stop();
                        });
}
} // namespace

Stereo render(KRNPublicDSP& wrapper, const Stereo& input, unsigned int blockSize, const WrapperHook& beforeBlock)
{
    return renderBlocksUntil(
        wrapper, input, blockSize, [] { return false; }, beforeBlock);
}

Stereo renderUntil(KRNPublicDSP& wrapper, const Stereo& input, const std::function<bool()>& stop,
                   const WrapperHook& beforeBlock)
{
    return renderBlocksUntil(wrapper, input, kWrapperBlock, stop, beforeBlock);
}

bool processUntil(KRNPublicDSP& wrapper, const std::function<bool()>& done)
{
    const Stereo input = stereoNoise(kWrapperBlock, 9);
    KRNArrayM<float> in(2, kWrapperBlock);
    KRNArrayM<float> out(2, kWrapperBlock);
    std::copy_n(input.left.begin(), kWrapperBlock, in[0]);
    std::copy_n(input.right.begin(), kWrapperBlock, in[1]);
    const auto limit = std::chrono::steady_clock::now() + testDeadline;
    while (!done())
    {
        // The condition is tested before the clock, so one that already holds succeeds without
        // processing a block.
        if (std::chrono::steady_clock::now() > limit)
            return false;
        wrapper.process(in, out, kWrapperBlock, false);
        std::this_thread::yield();
    }
    return true;
}

// Records the thread that destroys it.
struct ReleaseWatch::Record
{
    std::atomic<std::thread::id> thread{};
};

namespace
{
// Must be created once and never copied, because the destructor of each copy would stamp the
// record.
struct ThreadStamp
{
    std::shared_ptr<ReleaseWatch::Record> record;
    ~ThreadStamp() { record->thread = std::this_thread::get_id(); }
};
} // namespace

ReleaseWatch::ReleaseWatch(const KRN0001DSP& unit) : mRecord(std::make_shared<Record>())
{
    // A listener of the unit's own meter hub (left closed, so nothing is pushed) dies with the unit.
    std::shared_ptr<ThreadStamp> stamp(new ThreadStamp{mRecord});
    // Capturing a shared pointer lets the callback be copied without stamping early; the
    // destructor runs only when the last copy goes.
    unit.meterHub->addListener(
        0, [stamp](const MeterData&) {}, 2, kWrapperBlock);
}

std::thread::id ReleaseWatch::releasedOn() const
{
    return mRecord->thread;
}

Stereo stereoNoise(std::size_t n, unsigned int seed)
{
    return {noise(n, 0.5, seed), noise(n, 0.5, seed + 1)};
}
} // namespace engine_test
