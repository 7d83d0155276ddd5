#pragma once

// Drives a KRNPublicDSP the way the plug-in's processor does, over whole test signals.
#include "engine/KRNPublicDSP.h"
#include "testing/EngineHarness.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

namespace engine_test
{
constexpr double kWrapperFs = 48000.0;
constexpr unsigned int kWrapperBlock = 256;

// A stereo wrapper at kWrapperFs and kWrapperBlock.
std::unique_ptr<KRNPublicDSP> makeWrapper(bool highQuality);

// Called before each block with the offset of its first sample; sets parameters.
using WrapperHook = std::function<void(KRNPublicDSP& wrapper, std::size_t offset)>;
// Processes input in blocks of blockSize (the last may be shorter).
Stereo render(KRNPublicDSP& wrapper, const Stereo& input, unsigned int blockSize = kWrapperBlock,
              const WrapperHook& beforeBlock = {});
// The same in blocks of kWrapperBlock, stopping after the block for which stop holds, so that
// jobs on the work thread can take their time.
Stereo renderUntil(KRNPublicDSP& wrapper, const Stereo& input, const std::function<bool()>& stop,
                   const WrapperHook& beforeBlock);

// Processes blocks of quiet noise until done() holds, for at most a few seconds of wall-clock
// time (work-thread jobs run meanwhile); false when it never held.
bool processUntil(KRNPublicDSP& wrapper, const std::function<bool()>& done);

// Where the unit that is active now gets destroyed: the id of the thread that releases it, the
// default id until then.
class ReleaseWatch
{
public:
    explicit ReleaseWatch(const KRN0001DSP& unit);
    std::thread::id releasedOn() const;

    struct Record;

private:
    std::shared_ptr<Record> mRecord;
};

// Stereo noise, different on each side.
Stereo stereoNoise(std::size_t n, unsigned int seed);
} // namespace engine_test
