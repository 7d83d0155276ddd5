// The user preset file as the preset store loads it.
#include "fuzz/harnesses/ZebFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zebfuzz::report(checkPresetFile(zebfuzz::scratchFolder(), zebfuzz::inputBlock(data, size), false));
}
