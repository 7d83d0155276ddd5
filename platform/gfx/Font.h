#pragma once

#include "platform/gfx/Path.h"
#include "platform/gfx/Typeface.h"

#include <memory>
#include <string_view>

namespace gfx
{
// Vertical metrics of a font at its size, y growing downwards: ascent is negative (above the
// baseline), descent positive; cap height and x-height are positive heights.
struct FontMetrics
{
    float ascent = 0;
    float descent = 0;
    float leading = 0;
    float capHeight = 0;
    float xHeight = 0;
};

// A typeface at a size in pixels. A null typeface stands for the default typeface.
class Font
{
public:
    Font();
    Font(std::shared_ptr<const Typeface> typeface, float size);

    // Null only where no font is installed at all.
    const std::shared_ptr<const Typeface>& getTypeface() const { return typeface_; }
    float getSize() const { return size_; }

    // The width of UTF-8 text from the nominal glyph of each code point and its advance, without
    // shaping (no kerning, no ligatures); characters the font lacks count with its missing glyph.
    float measureText(std::string_view utf8) const;
    // Fills the metrics (cap height from the OS/2 table, following the variation; from the
    // glyph "H" where the table has none) and returns the line spacing, descent - ascent + leading.
    float getMetrics(FontMetrics* metrics) const;
    GlyphID unicharToGlyph(char32_t codePoint) const;
    // The glyph's outline at this size, origin on the baseline, y downwards; false (path
    // emptied) for a glyph id the font does not have.
    bool getPath(GlyphID glyph, Path* path) const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    std::shared_ptr<const Typeface> typeface_;
    float size_ = 12;
};
} // namespace gfx
