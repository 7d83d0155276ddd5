#pragma once

#include "platform/gfx/Gfx.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fonttest
{
// The fonts the build wrote.
inline const char* const kNumbersFont = ZEB_FONT_NUMBERS_TTF;
inline const char* const kIconFont = ZEB_FONT_SYMBOLS_OTF;
inline const char* const kEmbedFont = ZEB_FONT_EMBED_TTF;

inline std::vector<char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// UTF-8 of one code point.
inline std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80)
        s += static_cast<char>(c);
    else if (c < 0x800)
        s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else
        s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    return s;
}

// The typeface of a font file's bytes, as the window makes it from embedded data.
inline std::shared_ptr<const gfx::Typeface> typefaceOf(const std::string& path)
{
    const std::vector<char> bytes = fileBytes(path);
    return gfx::Typeface::MakeFromData(bytes.data(), bytes.size());
}

// The outline of the code point's glyph at a size of one em, y downwards; empty when it has none.
inline gfx::Path outlineOf(const std::shared_ptr<const gfx::Typeface>& typeface, char32_t codePoint, float size)
{
    const gfx::Font font(typeface, size);
    gfx::Path path;
    font.getPath(font.unicharToGlyph(codePoint), &path);
    return path;
}
} // namespace fonttest
