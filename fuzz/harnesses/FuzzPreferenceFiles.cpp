// A preference file as the window finds it: what stands at its place, its domain, its text.
#include "fuzz/harnesses/ZebFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zebfuzz::report(checkPreferenceFile(zebfuzz::scratchFolder(), zebfuzz::inputBlock(data, size)));
}
