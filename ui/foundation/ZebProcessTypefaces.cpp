/*
 * Builds the process's one ZebTypefaces from font bytes compiled into the binary, on the first
 * call, and gives every caller a reference to it.
 */
#include "ui/foundation/ZebTextFontFiles.h"
#include "ui/foundation/ZebTypefaces.h"

#include "BinaryData.h"

namespace juce
{
namespace
{
std::span<const char> resource(const char* bytes, int size)
{
    // Views the bytes without copying them.
    return {bytes, static_cast<std::size_t>(size)};
}
} // namespace

const ZebTypefaces& processTypefaces()
{
    static const ZebTypefaces typefaces(ZebFontSources{
        textFontFiles(),
        resource(BinaryData::KrnNumbersCompressed_ttf, BinaryData::KrnNumbersCompressed_ttfSize),
        resource(BinaryData::PluginSymbols_otf, BinaryData::PluginSymbols_otfSize),
        resource(BinaryData::CustomEmbedFont_ttf, BinaryData::CustomEmbedFont_ttfSize),
    });
    return typefaces;
}
} // namespace juce
