/*
 * Finds the Inter font the text tests use, reads a few font tables directly from the file's bytes,
 * and measures what was drawn on a raster. The table readers go through tableOffset() and the
 * bounds-checked u16() and u32(), so a missing or truncated file yields zeros or empty results
 * instead of a read past the end. interAt() needs inter() to be non-null, which callers have to
 * check first.
 */
#include "platform/gfx/tests/TestFonts.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace gfxtest
{
std::string interWithWeightAndSlant()
{
    for (const std::string& file : gfx::installedFontFiles("Inter"))
    {
        const auto tags = FontTables(file).axisTags();
        const auto has = [&](const char* t) {
            const std::uint32_t tag = gfx::SetFourByteTag(t[0], t[1], t[2], t[3]);
            return std::find(tags.begin(), tags.end(), tag) != tags.end();
        };
        // Both axes must be in the same file; the first such file in the list wins.
        if (has("wght") && has("slnt"))
            return file;
    }
    return {};
}

std::shared_ptr<const gfx::Typeface> inter()
{
    // A function-local static is initialised once even when threads arrive together. A null result
    // is kept too, so the search is not repeated.
    static const std::shared_ptr<const gfx::Typeface> typeface = [] {
        const std::string path = interWithWeightAndSlant();
        return path.empty() ? nullptr : gfx::Typeface::MakeFromFile(path);
    }();
    return typeface;
}

gfx::Font interAt(float size, std::vector<gfx::VariationCoordinate> coordinates)
{
    return gfx::Font(inter()->makeClone(coordinates), size);
}

bool installedFontHas(char32_t codePoint)
{
    return !gfx::installedFontFiles("", codePoint).empty();
}

FontTables::FontTables(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves bytes_ empty; the table count then reads as 0 and every
    // table is reported absent.
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned FontTables::u16(std::size_t at) const
{
    // Font files are big-endian: bytes 0x03 0xE8 give 1000. A read that would cross the end gives
    // 0.
    return at + 2 <= bytes_.size() ? (bytes_[at] << 8 | bytes_[at + 1]) : 0;
}

std::uint32_t FontTables::u32(std::size_t at) const
{
    return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2);
}

std::optional<std::size_t> FontTables::tableOffset(const char tag[4]) const
{
    const unsigned count = u16(4);
    for (unsigned i = 0; i < count; ++i)
    {
        // The table directory starts after a 12-byte header, with 16 bytes a record: the tag
        // first, the table's offset from the file start at byte 8. Record 2 is therefore at byte
        // 44.
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        if (record + 16 <= bytes_.size() && std::memcmp(&bytes_[record], tag, 4) == 0)
            return u32(record + 8);
    }
    return std::nullopt;
}

int FontTables::unitsPerEm() const
{
    const auto head = tableOffset("head");
    return head ? static_cast<int>(u16(*head + 18)) : 0;
}

std::optional<int> FontTables::capHeight() const
{
    const auto os2 = tableOffset("OS/2");
    // The cap height field exists only from version 2 of the table; in an older one byte 88 lies
    // outside it.
    if (!os2 || u16(*os2) < 2)
        return std::nullopt;
    // The field is signed, so the 16 bits are narrowed before widening to int: 0xFFFF means -1,
    // not 65535.
    return static_cast<std::int16_t>(u16(*os2 + 88));
}

std::vector<std::uint32_t> FontTables::axisTags() const
{
    std::vector<std::uint32_t> tags;
    const auto fvar = tableOffset("fvar");
    if (!fvar)
        return tags;
    // The table states where its axis records begin and how long each is, so the loop steps by
    // that size instead of assuming one. Each record opens with its tag.
    const std::size_t axes = *fvar + u16(*fvar + 4);
    const unsigned count = u16(*fvar + 8), size = u16(*fvar + 10);
    for (unsigned i = 0; i < count; ++i)
        tags.push_back(u32(axes + static_cast<std::size_t>(i) * size));
    return tags;
}

Ink inkOf(const Raster& raster)
{
    Ink ink;
    double sumX = 0, sumY = 0;
    // The box starts inside out so that the first inked pixel sets all four sides.
    int left = raster.width, top = raster.height, right = 0, bottom = 0;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
        {
            const double a = raster.alphaAt(x, y) / 255.0;
            if (a == 0)
                continue;
            ink.coverage += a;
            // Weights are taken at pixel centres: a single opaque pixel at x = 3 gives left 3,
            // right 4 and centreX 3.5.
            sumX += a * (x + 0.5);
            sumY += a * (y + 0.5);
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
    // Without ink the defaults stay, which avoids a division by zero and keeps the inside-out box
    // from leaking out.
    if (ink.coverage > 0)
    {
        ink.left = left, ink.top = top, ink.right = right, ink.bottom = bottom;
        ink.centreX = sumX / ink.coverage;
        ink.centreY = sumY / ink.coverage;
    }
    return ink;
}

double Ink::centreXOfRows(const Raster& raster, int rowTop, int rowBottom) const
{
    double sum = 0, sumX = 0;
    for (int y = rowTop; y < rowBottom; ++y)
        for (int x = 0; x < raster.width; ++x)
        {
            const double a = raster.alphaAt(x, y) / 255.0;
            sum += a;
            sumX += a * (x + 0.5);
        }
    return sum > 0 ? sumX / sum : 0;
}

Raster drawn(const gfx::TextBlob* blob, int width, int height, float x, float y)
{
    Raster raster(width, height);
    // A null blob, as shaping gives for empty text, leaves the raster as it was made.
    if (blob)
        raster.canvas().drawTextBlob(*blob, x, y, textPaint());
    return raster;
}

gfx::Paint textPaint(gfx::Color color)
{
    gfx::Paint p;
    p.antiAlias = true;
    p.color = color;
    return p;
}
} // namespace gfxtest
