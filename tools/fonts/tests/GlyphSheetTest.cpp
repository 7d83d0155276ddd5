#include "tools/fonts/tests/GeneratedFonts.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace glyph_sheet_test {

namespace
{
using namespace gfx;

// Every code point the font maps in the ranges, in order.
std::vector<char32_t> mapped(const Typeface& typeface, const std::vector<std::pair<char32_t, char32_t>>& ranges)
{
    std::vector<char32_t> points;
    for (auto [first, last] : ranges)
        for (char32_t c = first; c <= last; ++c)
            if (typeface.hasGlyph(c))
                points.push_back(c);
    return points;
}

void savePng(Surface& surface, const std::string& name)
{
    std::filesystem::create_directories(ZEB_TEST_OUTPUT);
    const auto image = surface.makeImageSnapshot();
    std::vector<std::uint32_t> pixels(image->pixels().begin(), image->pixels().end());
    cairo_surface_t* png = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                               CAIRO_FORMAT_ARGB32, image->width(), image->height(),
                                                               image->width() * 4);
    const std::string path = std::string(ZEB_TEST_OUTPUT) + "/" + name;
    EXPECT_EQ(cairo_surface_write_to_png(png, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
}

// Our glyphs stay inside the line their neighbours are set on: between the left edge and the
// advance (a little slack for round ends) and between the ascent and the descent. Writes
// them all, each on its baseline with its advance marked and its code point below, to
// GlyphSheet.png for people to look at.
TEST(GlyphSheet, OurGlyphsStayInsideTheirAdvanceAndLine)
{
    const auto numbers = fonttest::typefaceOf(fonttest::kNumbersFont);
    const auto icons = fonttest::typefaceOf(fonttest::kIconFont);
    ASSERT_TRUE(numbers && icons);
    struct Entry
    {
        std::shared_ptr<const Typeface> typeface;
        char32_t codePoint;
    };
    std::vector<Entry> entries;
    for (char32_t c : mapped(*numbers, {{0x2600, 0x27FF}, {0xE000, 0xF8FF}}))
        entries.push_back({numbers, c});
    for (char32_t c : mapped(*icons, {{0x21, 0x7E}}))
        entries.push_back({icons, c});

    constexpr float size = 64, cellWidth = 200, cellHeight = 120;
    constexpr int columns = 8;
    const int rows = static_cast<int>(entries.size() + columns - 1) / columns;
    const auto surface = Surface::MakeRaster(static_cast<int>(columns * cellWidth),
                                             static_cast<int>(rows * cellHeight + 2.6f * cellHeight));
    Canvas& canvas = *surface->getCanvas();
    canvas.clear(0xFFFFFFFF);
    Paint ink;
    ink.antiAlias = true;
    Paint guide = ink;
    guide.style = PaintStyle::Stroke;
    guide.strokeWidth = 1;
    guide.color = 0xFF9FC4FF;
    Paint label = ink;
    label.color = 0xFFB03030;
    const Font labels(numbers, 13);

    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& [typeface, c] = entries[i];
        const Font font(typeface, size);
        FontMetrics metrics;
        font.getMetrics(&metrics);
        const float advance = font.measureText(fonttest::utf8(c));
        const Rect bounds = fonttest::outlineOf(typeface, c, size).getBounds();
        char code[16];
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
        EXPECT_GE(bounds.left, -0.05f * size) << code;
        EXPECT_LE(bounds.right, advance + 0.05f * size) << code;
        EXPECT_GE(bounds.top, metrics.ascent) << code;
        EXPECT_LE(bounds.bottom, metrics.descent) << code;

        const auto column = i % columns;
        const auto row = i / columns;
        const float x = column * cellWidth + 20, baseline = row * cellHeight + 80;
        canvas.drawLine(x - 10, baseline, x + advance + 10, baseline, guide);
        canvas.drawLine(x, baseline - 60, x, baseline + 8, guide);
        canvas.drawLine(x + advance, baseline - 60, x + advance, baseline + 8, guide);
        canvas.drawSimpleText(fonttest::utf8(c), x, baseline, font, ink);
        canvas.drawSimpleText(code, x, baseline + 25, labels, label);
    }

    // Values with their units in the three modes, and sharps and flats, as the window sets them.
    const Font text(numbers, 40);
    const char* lines[] = {"-12.5\uE803 440\uE802 3.2\uE801 50\uE804 12\uE806 1.5\uE805 120\uE808 2\uE809 6\uE800",
                           "-12.5\uEB03 440\uEB02 3.2\uEB01 50\uEB04 12\uEB06 1.5\uEB05 6\uEB00 C\u266F D\u266D \u2714",
                           "-12.5\uEC03 440\uEC02 3.2\uEC01 50\uEC04 12\uEC06 1.5\uEC05 6\uEC00 A\uE207B A\uE208B"};
    for (int line = 0; line < 3; ++line)
        canvas.drawSimpleText(lines[line], 20, rows * cellHeight + 50 + line * cellHeight * 0.6f, text, ink);
    // All of them again at the sizes the window draws menu icons and arrows at.
    for (float small : {14.0f, 18.0f})
    {
        float x = 20;
        const float baseline = rows * cellHeight + (small < 15 ? 250 : 290);
        for (const auto& [typeface, c] : entries)
        {
            const Font font(typeface, small);
            canvas.drawSimpleText(fonttest::utf8(c), x, baseline, font, ink);
            x += font.measureText(fonttest::utf8(c)) + small * 0.5f;
        }
    }
    savePng(*surface, "GlyphSheet.png");
}
} // namespace

}  // namespace glyph_sheet_test
