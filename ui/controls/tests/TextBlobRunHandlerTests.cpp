// The run handler that collects a shaped line into a blob: where it puts each run it is handed,
// how it measures the line, what it does to clusters and lines, and the runs of a line of
// several fonts as a text line collects them.

#include "ui/controls/ZebSkTextBlobBuilderRunHandler.h"
#include "ui/controls/ZebTextLine.h"

#include "BinaryData.h"

#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace text_blob_run_handler_tests {

using juce::ZebSkTextBlobBuilderRunHandler;

namespace
{
// An embedded font file, as the drawing layer's typeface and as HarfBuzz reads it directly.
struct FontFile
{
    const char* bytes;
    int size;

    gfx::Font at(float pixels) const
    {
        return {gfx::Typeface::MakeFromData(bytes, static_cast<std::size_t>(size)), pixels};
    }

    // The cap height in pixels from the font's own tables.
    float capHeightAt(float pixels) const
    {
        hb_blob_t* blob = hb_blob_create(bytes, static_cast<unsigned>(size), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        hb_font_t* font = hb_font_create(face);
        hb_position_t cap = 0;
        const bool found = hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap);
        const auto upem = static_cast<float>(hb_face_get_upem(face));
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        EXPECT_TRUE(found);
        return static_cast<float>(cap) * pixels / upem;
    }
};

const FontFile kNumbersFile{BinaryData::KrnNumbersCompressed_ttf, BinaryData::KrnNumbersCompressed_ttfSize};
const FontFile kEmbedFile{BinaryData::CustomEmbedFont_ttf, BinaryData::CustomEmbedFont_ttfSize};

// A run as a shaper hands it over.
struct HandedRun
{
    gfx::Font font;
    std::size_t begin, size, glyphs;
    gfx::Point advance;

    gfx::RunHandler::RunInfo info() const { return {font, 0, advance, glyphs, {begin, size}}; }
};

// What the handler gave the shaper for each run.
struct GivenBuffer
{
    gfx::Point point;
    bool offsets;
};

// Hands the runs over as one line, in the shaper's order, filling each run's glyphs with ids
// 1, 2, ... placed 3 px apart from the given point, with clusters counted in the whole text.
std::vector<GivenBuffer> handOverLine(gfx::RunHandler& handler, const std::vector<HandedRun>& runs)
{
    std::vector<GivenBuffer> given;
    handler.beginLine();
    for (const HandedRun& run : runs)
        handler.runInfo(run.info());
    handler.commitRunInfo();
    for (const HandedRun& run : runs)
    {
        const gfx::RunHandler::Buffer buffer = handler.runBuffer(run.info());
        given.push_back({buffer.point, buffer.offsets != nullptr});
        for (std::size_t i = 0; i < run.glyphs; ++i)
        {
            buffer.glyphs[i] = static_cast<gfx::GlyphID>(i + 1);
            buffer.positions[i] = {buffer.point.x + 3.0f * static_cast<float>(i), buffer.point.y};
            buffer.clusters[i] = static_cast<std::uint32_t>(run.begin + i);
        }
        handler.commitRunBuffer(run.info());
    }
    handler.commitLine();
    return given;
}
} // namespace

TEST(TextBlobRunHandler, PlacesRunsOneAfterAnotherInTheOrderHandedOverAndMeasuresThem)
{
    // Visual order, as for a right-to-left stretch: the bytes are not in order. The run without
    // glyphs adds nothing to the blob.
    const std::vector<HandedRun> runs{
        {kNumbersFile.at(20), 6, 3, 3, {17.25f, 0}},
        {kEmbedFile.at(40), 0, 6, 2, {30.5f, 1.5f}},
        {kNumbersFile.at(10), 9, 2, 0, {0, 0}},
        {kNumbersFile.at(20), 11, 4, 4, {12.125f, 0}},
    };
    ZebSkTextBlobBuilderRunHandler handler;
    const std::vector<GivenBuffer> given = handOverLine(handler, runs);

    ASSERT_EQ(given.size(), runs.size());
    gfx::Point pen{0, 0};
    for (std::size_t k = 0; k < runs.size(); ++k)
    {
        EXPECT_EQ(given[k].point, pen) << k;
        EXPECT_FALSE(given[k].offsets) << k;
        pen = {pen.x + runs[k].advance.x, pen.y + runs[k].advance.y};
    }
    EXPECT_EQ(handler.endPoint(), (gfx::Point{59.875f, 1.5f}));
    const float largest = std::max(
        {kNumbersFile.capHeightAt(20), kEmbedFile.capHeightAt(40), kNumbersFile.capHeightAt(10)});
    EXPECT_NEAR(handler.largestCapHeight(), largest, 1e-4f);
    EXPECT_GT(largest, kNumbersFile.capHeightAt(20));

    const auto blob = handler.makeBlob();
    ASSERT_TRUE(blob);
    const std::vector<std::size_t> withGlyphs{0, 1, 3};
    ASSERT_EQ(blob->runs().size(), withGlyphs.size());
    for (std::size_t r = 0; r < withGlyphs.size(); ++r)
    {
        const HandedRun& handed = runs[withGlyphs[r]];
        const gfx::GlyphRun& run = blob->runs()[r];
        EXPECT_EQ(run.font, handed.font) << r;
        EXPECT_EQ(run.textOffset, handed.begin) << r;
        ASSERT_EQ(run.glyphs.size(), handed.glyphs) << r;
        for (std::size_t i = 0; i < handed.glyphs; ++i)
        {
            EXPECT_EQ(run.glyphs[i], i + 1) << r;
            EXPECT_EQ(run.clusters[i], i) << r << ": clusters count from the run's first byte";
            const gfx::Point at = given[withGlyphs[r]].point;
            EXPECT_EQ(run.positions[i], (gfx::Point{at.x + 3.0f * static_cast<float>(i), at.y})) << r;
        }
    }
}

TEST(TextBlobRunHandler, EveryLineStartsAtTheOriginAndTheLastOneIsMeasured)
{
    ZebSkTextBlobBuilderRunHandler handler;
    handOverLine(handler, {{kEmbedFile.at(60), 0, 5, 5, {80, 0}}, {kNumbersFile.at(20), 5, 2, 2, {9, 0}}});
    const std::vector<GivenBuffer> second = handOverLine(handler, {{kNumbersFile.at(24), 7, 3, 3, {21.5f, 0}}});
    EXPECT_EQ(second.front().point, (gfx::Point{0, 0}));
    EXPECT_EQ(handler.endPoint(), (gfx::Point{21.5f, 0}));
    EXPECT_NEAR(handler.largestCapHeight(), kNumbersFile.capHeightAt(24), 1e-4f);

    // Both lines' glyphs are in the blob, overlapping at the origin.
    const auto blob = handler.makeBlob();
    ASSERT_TRUE(blob);
    ASSERT_EQ(blob->runs().size(), 3u);
    EXPECT_EQ(blob->runs()[0].positions.front(), (gfx::Point{0, 0}));
    EXPECT_EQ(blob->runs()[2].positions.front(), (gfx::Point{0, 0}));
}

TEST(TextBlobRunHandler, NothingHandedOverMakesNoBlobAndAZeroMeasure)
{
    ZebSkTextBlobBuilderRunHandler handler;
    EXPECT_FALSE(handler.makeBlob());
    EXPECT_EQ(handler.endPoint(), (gfx::Point{0, 0}));
    EXPECT_EQ(handler.largestCapHeight(), 0.0f);
}

TEST(TextBlobRunHandler, ALineInSeveralFontsSitsOnOneBaselineRunByRun)
{
    // The numbers font has no letters: the H comes from the product's bold text face.
    constexpr int kNumbers = 3, kBoldText = 2;
    const juce::ZebTextStyle style(kNumbers, 0xff000000, 1, 0xff000000, 0, 30);
    juce::ZebTextLine line;
    line.shape("1H1", style, {4, 50});
    ASSERT_TRUE(line.blob);
    const auto& runs = line.blob->runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, style.font);
    EXPECT_EQ(runs[1].font.getTypeface(), juce::getTypeface(kBoldText));
    EXPECT_EQ(runs[2].font, style.font);

    // Each run starts where the ones before it end, by their advances when shaped alone.
    const std::vector<std::string> pieces{"1", "H", "1"};
    float x = 0, capHeight = 0;
    for (std::size_t k = 0; k < runs.size(); ++k)
    {
        ASSERT_FALSE(runs[k].positions.empty());
        EXPECT_NEAR(runs[k].positions.front().x, x, 1e-4f) << k;
        for (const gfx::Point& p : runs[k].positions)
            EXPECT_EQ(p.y, 0.0f) << k;
        const auto alone = gfx::shapeLine(pieces[k], runs[k].font, juce::textLineFeatures(kNumbers), 0, "", {});
        ASSERT_TRUE(alone);
        x += alone->advance();
        gfx::FontMetrics metrics;
        runs[k].font.getMetrics(&metrics);
        capHeight = std::max(capHeight, metrics.capHeight);
    }
    EXPECT_FLOAT_EQ(line.bounds.left, 4.0f);
    EXPECT_NEAR(line.bounds.right, 4.0f + x, 1e-4f);
    EXPECT_NEAR(line.bounds.bottom, 50.0f, 1e-4f);
    EXPECT_NEAR(line.bounds.top, 50.0f - capHeight, 1e-4f);
}

}  // namespace text_blob_run_handler_tests
