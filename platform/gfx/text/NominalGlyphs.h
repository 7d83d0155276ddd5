#pragma once

#include "platform/gfx/Font.h"

#include <string_view>
#include <vector>

namespace gfx::detail
{
// Each code point's nominal glyph (the missing glyph 0 where the font has none) and its
// advance in pixels, without shaping.
struct NominalGlyphs
{
    std::vector<GlyphID> glyphs;
    std::vector<float> advances;
};

NominalGlyphs nominalGlyphs(const Font& font, std::string_view utf8);
} // namespace gfx::detail
