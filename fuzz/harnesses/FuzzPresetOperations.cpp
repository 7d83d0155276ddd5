// The preset store's operations on a user file: a script of operations, then the file's text.
#include "fuzz/harnesses/ZebFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zebfuzz::report(checkPresetOperations(zebfuzz::scratchFolder(), zebfuzz::inputBlock(data, size)));
}
