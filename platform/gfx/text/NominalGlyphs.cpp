/*
 * Maps UTF-8 text to glyphs and pixel advances one code point at a time, without kerning or
 * ligatures. Both lists grow together, so entry i of each belongs to the same code point; without
 * a typeface both are empty.
 */
#include "platform/gfx/text/NominalGlyphs.h"

#include "platform/gfx/text/TypefaceData.h"
#include "platform/gfx/text/Utf8.h"

namespace gfx::detail
{
NominalGlyphs nominalGlyphs(const Font& font, std::string_view utf8)
{
    NominalGlyphs out;
    if (!font.getTypeface())
        return out;
    const TypefaceData& d = font.getTypeface()->data();
    const float scale = d.pixelsPerUnit(font.getSize());
    for (std::size_t at = 0; at < utf8.size();)
    {
        const DecodedChar c = decodeUtf8(utf8, at);
        at += c.length;
        const GlyphID glyph = font.unicharToGlyph(c.codePoint);
        out.glyphs.push_back(glyph);
        out.advances.push_back(static_cast<float>(hb_font_get_glyph_h_advance(d.font, glyph)) * scale);
    }
    return out;
}
} // namespace gfx::detail
