// A text typed for a parameter: the first byte picks the parameter.
#include "fuzz/harnesses/ZebFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zebfuzz::report(checkParameterText(zebfuzz::inputBlock(data, size)));
}
