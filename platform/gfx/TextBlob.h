#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx
{
// Glyphs of one font placed on a baseline: glyph i at positions[i], relative to the blob's
// origin. clusters[i] is the byte offset of the glyph's characters from textOffset, the run's
// first byte in the text it was shaped from.
struct GlyphRun
{
    Font font;
    std::vector<GlyphID> glyphs;
    std::vector<Point> positions;
    std::vector<std::uint32_t> clusters;
    std::size_t textOffset = 0;
};

// Shaped glyph runs in visual order, all on the baseline y = 0. Immutable once made.
class TextBlob
{
public:
    TextBlob(std::vector<GlyphRun> runs, float advance, float capHeight)
        : runs_(std::move(runs)), advance_(advance), capHeight_(capHeight)
    {
    }

    const std::vector<GlyphRun>& runs() const { return runs_; }
    // The pen's travel over all runs.
    float advance() const { return advance_; }
    // The largest cap height of the runs' fonts.
    float capHeight() const { return capHeight_; }
    // The line as it is measured: from the origin to the advance, from the cap height down to
    // the baseline.
    Rect bounds() const { return Rect::MakeLTRB(0, -capHeight_, advance_, 0); }

private:
    std::vector<GlyphRun> runs_;
    float advance_, capHeight_;
};

// An OpenType feature set to a value over the text's bytes [start, end).
struct FontFeature
{
    FourByteTag tag = 0;
    std::uint32_t value = 1;
    std::size_t start = 0, end = 0;
};

// Where characters a line's font lacks are looked for: first in these typefaces, in this order
// (null ones are passed over), then in the installed fonts, through fontconfig's best match for
// the family and style among those that have the character.
struct FontFallback
{
    std::span<const std::shared_ptr<const Typeface>> typefaces;
    std::string family;
    FontStyle style;
};

// Bidi paragraph levels: even left to right, odd right to left; these two take the direction
// from the first strong character, falling back to left to right or right to left.
inline constexpr std::uint8_t kBidiDefaultLeftToRight = 254;
inline constexpr std::uint8_t kBidiDefaultRightToLeft = 255;

// The line shaped as by shape (Shaper.h), its runs placed one after another on the baseline y = 0
// and measured by their advance and the largest cap height of their fonts. Null for a text
// without glyphs.
std::shared_ptr<const TextBlob> shapeLine(std::string_view utf8, const Font& font,
                                          std::span<const FontFeature> features, std::uint8_t bidiLevel,
                                          const std::string& fallbackFamily, FontStyle fallbackStyle);
} // namespace gfx
