#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gfx
{
namespace detail
{
struct TypefaceData;
}

using GlyphID = std::uint16_t;
using FourByteTag = std::uint32_t;

constexpr FourByteTag SetFourByteTag(char a, char b, char c, char d)
{
    return static_cast<FourByteTag>(static_cast<unsigned char>(a)) << 24 |
           static_cast<FourByteTag>(static_cast<unsigned char>(b)) << 16 |
           static_cast<FourByteTag>(static_cast<unsigned char>(c)) << 8 | static_cast<unsigned char>(d);
}

// One position on a variation axis of a font, in the axis's own units (wght 100 ... 900).
struct VariationCoordinate
{
    FourByteTag axis = 0;
    float value = 0;
};

// One variation axis of a font, in the axis's own units.
struct VariationAxis
{
    FourByteTag tag = 0;
    float min = 0, def = 0, max = 0;
};

enum class FontSlant
{
    Upright,
    Italic,
    Oblique
};

// Weight 100 ... 900 (400 normal, 700 bold), width 1 ... 9 (5 normal).
struct FontStyle
{
    int weight = 400;
    int width = 5;
    FontSlant slant = FontSlant::Upright;
};

// A font face: the font file's bytes and, for a variable font, one position on its axes.
// Immutable and shared between threads; every font, glyph run and paragraph holding it keeps it
// alive.
class Typeface : public std::enable_shared_from_this<Typeface>
{
public:
    // The face at index of a font file or of font bytes (copied); null when there is no such
    // face. A variable font starts at its axes' defaults.
    static std::shared_ptr<const Typeface> MakeFromFile(const std::string& path, int index = 0);
    static std::shared_ptr<const Typeface> MakeFromData(const void* bytes, std::size_t size, int index = 0);
    // What fontconfig matches for "sans-serif", made once; null only where no font is installed.
    static std::shared_ptr<const Typeface> MakeDefault();

    // The same face at other axis positions: the coordinates are applied over this typeface's
    // own, each clamped to its axis's range; an axis the font lacks is ignored. This typeface
    // itself when nothing changes.
    std::shared_ptr<const Typeface> makeClone(std::span<const VariationCoordinate> coordinates) const;

    // The font's variation axes, in the font's order; empty for a font that does not vary.
    std::vector<VariationAxis> getVariationDesignParameters() const;
    // Where this typeface stands on each of those axes, in the same order.
    std::vector<VariationCoordinate> getVariationDesignPosition() const;

    // 0 when the font has no glyph for the code point.
    GlyphID unicharToGlyph(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const { return unicharToGlyph(codePoint) != 0; }
    // The typographic family name, else the family name, from the font's name table.
    std::string getFamilyName() const;
    int getUnitsPerEm() const;

    // The backend's view of the face, for the rest of the drawing layer.
    const detail::TypefaceData& data() const { return *data_; }

    explicit Typeface(std::unique_ptr<detail::TypefaceData> data);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

private:
    std::unique_ptr<detail::TypefaceData> data_;
};
} // namespace gfx
