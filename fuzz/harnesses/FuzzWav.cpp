// A WAV file given to the render tool.
#include "fuzz/harnesses/ZebFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zebfuzz::report(checkWavFile(zebfuzz::scratchFolder(), zebfuzz::inputBlock(data, size)));
}
