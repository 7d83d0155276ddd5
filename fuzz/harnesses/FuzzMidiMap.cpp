// The MIDI map's stored text, as a restored state hands it to the map.
#include "fuzz/harnesses/ZebFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zebfuzz::report(checkMidiMapText(zebfuzz::inputBlock(data, size)));
}
