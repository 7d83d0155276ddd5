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
