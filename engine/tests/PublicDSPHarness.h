#pragma once

// Drives a KRNPublicDSP the way the plug-in's processor does, over whole test signals.
#include "engine/KRNPublicDSP.h"
#include "engine/tests/EngineHarness.h"

#include <cstddef>
#include <functional>
#include <memory>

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

// Stereo noise, different on each side.
Stereo stereoNoise(std::size_t n, unsigned int seed);
} // namespace engine_test
