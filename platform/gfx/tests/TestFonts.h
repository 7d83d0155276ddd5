#pragma once

#include "platform/gfx/Gfx.h"
#include "platform/gfx/tests/Raster.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfxtest
{
// The installed Inter file whose variation table has both a weight and a slant axis (Debian's
// fonts-inter-variable ships it as Inter.var.ttf beside weight-only files), found among
// fontconfig's Inter files by reading the tables; empty when there is none.
std::string interWithWeightAndSlant();
// The typeface of that file, made once; null when there is none.
std::shared_ptr<const gfx::Typeface> inter();
gfx::Font interAt(float size, std::vector<gfx::VariationCoordinate> coordinates = {});
// Whether any installed font has the character, by fontconfig's coverage.
bool installedFontHas(char32_t codePoint);

// A font file's tables, read here without the drawing layer.
class FontTables
{
public:
    explicit FontTables(const std::string& path);

    int unitsPerEm() const;                      // head
    std::optional<int> capHeight() const;        // OS/2 version 2 and later
    std::vector<std::uint32_t> axisTags() const; // fvar

private:
    std::optional<std::size_t> tableOffset(const char tag[4]) const;
    unsigned u16(std::size_t at) const;
    std::uint32_t u32(std::size_t at) const;

    std::vector<unsigned char> bytes_;
};

// What drawing covered: the sum of alpha (in full pixels), its bounding box and its centre.
struct Ink
{
    double coverage = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive; all 0 when empty
    double centreX = 0, centreY = 0;
    // The alpha-weighted centre x of rows [top, bottom).
    double centreXOfRows(const Raster& raster, int top, int bottom) const;
};
Ink inkOf(const Raster& raster);

gfx::Paint textPaint(gfx::Color color = 0xFF000000u);

// Draws the blob with its origin at (x, y) on a fresh raster and returns the raster.
Raster drawn(const gfx::TextBlob* blob, int width, int height, float x, float y);

inline constexpr gfx::FourByteTag kWght = gfx::SetFourByteTag('w', 'g', 'h', 't');
inline constexpr gfx::FourByteTag kSlnt = gfx::SetFourByteTag('s', 'l', 'n', 't');
inline constexpr gfx::FourByteTag kWdth = gfx::SetFourByteTag('w', 'd', 't', 'h');
inline constexpr gfx::FourByteTag kTnum = gfx::SetFourByteTag('t', 'n', 'u', 'm');
inline constexpr gfx::FourByteTag kKern = gfx::SetFourByteTag('k', 'e', 'r', 'n');
} // namespace gfxtest
