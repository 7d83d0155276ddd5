#pragma once

// The window's fixed typefaces, named by a font id from 0 to 13 (any other id means 0): eight
// instances of the variable text font, the embedded numbers-and-symbols font (ids 3, 4 and 5, one
// typeface under three family names), the embedded icon font (6), the embedded display face (12)
// and the second variable text font as it is (13).

#include "platform/gfx/Typeface.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace juce
{
// Where the typefaces come from.
struct ZebFontSources
{
    // The variable text font (ids 0 to 2 and 7 to 11) and the font of id 13.
    std::array<std::string, 2> textFontFiles;
    // Bytes of the embedded fonts.
    std::span<const char> numbers, pluginSymbols, customEmbed;
};

// One typeface per font id, each made the first time it is asked for (by whichever thread asks
// first; the others wait) and kept, null or not: a missing or unreadable font file is opened once
// and never again. Typefaces are immutable and shared by every thread.
class ZebTypefaces
{
public:
    explicit ZebTypefaces(ZebFontSources sources);

    ZebTypefaces(const ZebTypefaces&) = delete;
    ZebTypefaces& operator=(const ZebTypefaces&) = delete;

    // The same object on every call for an id; null when its font cannot be read.
    std::shared_ptr<const gfx::Typeface> get(int fontId) const;
    // An instance of the variable text font at these axis positions (an axis the font lacks is
    // ignored); null when the font cannot be read.
    std::shared_ptr<const gfx::Typeface> makeVariable(float wght, float wdth, float slnt) const;

private:
    struct Holder
    {
        std::once_flag once;
        std::shared_ptr<const gfx::Typeface> typeface;
    };

    std::shared_ptr<const gfx::Typeface> make(int fontId) const;
    std::shared_ptr<const gfx::Typeface> textFont() const;

    const ZebFontSources sources;
    mutable Holder textFontHolder;
    mutable std::array<Holder, 14> holders;
};

// A typeface of font bytes (copied); null for bytes that are no font.
std::shared_ptr<const gfx::Typeface> makeTypefaceFromData(const void* bytes, std::size_t size);

// The process's typefaces: the shared text fonts (or their stand-ins) and the embedded fonts.
const ZebTypefaces& processTypefaces();
std::shared_ptr<const gfx::Typeface> getTypeface(int fontId);
std::shared_ptr<const gfx::Typeface> makeVariableTypeface(float wght, float wdth, float slnt);
} // namespace juce
