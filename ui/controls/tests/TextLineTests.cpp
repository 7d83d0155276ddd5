// Shaped text lines and sets of them: where a line is measured and drawn, which OpenType features
// shape it, how a set lines up its lines and places them in a rectangle, and the ready flag that
// keeps a painting thread away from a set being filled.

#include "ui/controls/ZebTextLine.h"
#include "ui/controls/tests/PaintedPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace text_line_tests {

using juce::ZebTextLine;
using juce::ZebTextLineSet;
using juce::ZebTextStyle;

namespace
{
// The embedded numbers font: always there, with tabular digits, kerning and a stylistic set.
constexpr int kNumbers = 3, kNumbersAlternative = 5, kUnits = 4;
// Its red part is just 0x20, which lets the outline test tell a red stroke from the fill.
constexpr gfx::Color kInk = 0xff2040c0;

// The order differs from the constructor's, which takes the size last, so that tests can leave out
// alignment and outline. The defaults are alignment 1 and no outline.
ZebTextStyle styleOf(int fontId, float size, int alignment = 1, int outlineWidth = 0, gfx::Color outline = 0xff111111)
{
    return ZebTextStyle(fontId, kInk, alignment, outline, outlineWidth, size);
}

// The origin is where the baseline starts; left out, it is (0, 0).
ZebTextLine shaped(const std::string& text, const ZebTextStyle& style, gfx::Point origin = {})
{
    ZebTextLine line;
    line.shape(text, style, origin);
    return line;
}

// Line bounds are as high as the capitals, not as the font's ascent and descent, so this is the
// height the tests expect.
float capHeightOf(const ZebTextStyle& style)
{
    gfx::FontMetrics metrics;
    style.font.getMetrics(&metrics);
    return metrics.capHeight;
}

// The set's lines as the placement rules see them: one box around all of them.
gfx::Rect joinedBounds(const ZebTextLineSet& set)
{
    // The set must hold at least one line, since front() on an empty one is undefined.
    gfx::Rect u = set.lines.front().bounds;
    for (const ZebTextLine& line : set.lines)
        u = gfx::Rect::MakeLTRB(std::min(u.left, line.bounds.left), std::min(u.top, line.bounds.top),
                                std::max(u.right, line.bounds.right), std::max(u.bottom, line.bounds.bottom));
    return u;
}

// Three lines of unequal size, a number, a narrow space and a unit, so the joined box differs from
// each single line's box.
ZebTextLineSet readySet(int alignment)
{
    ZebTextLineSet set;
    set.alignment = alignment;
    set.append("-12.5", styleOf(kNumbers, 20));
    set.append(" ", styleOf(kNumbers, 5));
    set.append("dB", styleOf(kUnits, 20));
    // Raised after the last append, because draw skips a set that is not ready.
    set.ready.exchange(true);
    return set;
}
} // namespace

TEST(TextLine, IsMeasuredFromItsOriginByAdvanceAndCapHeight)
{
    const ZebTextStyle style = styleOf(kNumbers, 30);
    const ZebTextLine line = shaped("E0-", style, {12.5f, 40});
    ASSERT_TRUE(line.blob);
    // Shapes the same text with the same font and features outside the class, giving an
    // independent advance to compare the width with.
    const auto reference = gfx::shapeLine("E0-", style.font, juce::textLineFeatures(kNumbers), 254, "", {});
    EXPECT_FLOAT_EQ(line.bounds.left, 12.5f);
    EXPECT_FLOAT_EQ(line.bounds.right, 12.5f + reference->advance());
    EXPECT_NEAR(line.bounds.bottom, 40.0f, 1e-4f);
    // Y grows downwards: the origin's y of 40 is the bottom edge, and the top lies one cap height
    // above it.
    EXPECT_NEAR(line.bounds.top, 40.0f - capHeightOf(style), 1e-4f);
    EXPECT_EQ(line.text, "E0-");
    EXPECT_EQ(line.style.fontId, kNumbers);
    EXPECT_EQ(line.font, style.font);
}

TEST(TextLine, DefaultsAndEmptyText)
{
    const ZebTextLine fresh;
    EXPECT_TRUE(fresh.text.empty());
    EXPECT_FALSE(fresh.blob);
    EXPECT_EQ(fresh.bounds, gfx::Rect{});
    EXPECT_EQ(fresh.style.fontId, 0);
    EXPECT_EQ(fresh.style.fillColour, 0xff111111u);
    EXPECT_EQ(fresh.style.outlineColour, 0xff111111u);
    EXPECT_EQ(fresh.style.alignment, 1);
    EXPECT_EQ(fresh.style.outlineWidth, 0);
    EXPECT_FLOAT_EQ(fresh.style.size, 24.0f);

    // An empty text has no glyphs: zero width at the origin, and drawing only moves those bounds.
    for (const std::string& text : {std::string(), std::string("\0abc", 4)})
    {
        // The second text has four bytes but begins with a NUL, where shaping ends, so both must
        // act as empty.
        const ZebTextLine empty = shaped(text, styleOf(kNumbers, 20), {7, 9});
        EXPECT_FALSE(empty.blob);
        EXPECT_EQ(empty.bounds, gfx::Rect::MakeLTRB(7, 9, 7, 9));
        gfxtest::Raster raster(40, 40);
        const gfx::Rect drawn = empty.draw(&raster.canvas(), {3, 4}, {});
        // The bounds at (7, 9) move by the offset (3, 4) to (10, 13) and keep zero size.
        EXPECT_EQ(drawn, gfx::Rect::MakeLTRB(10, 13, 10, 13));
        EXPECT_TRUE(inkBox(raster).empty);
    }
}

TEST(TextLine, EndsAtTheFirstNulByte)
{
    const ZebTextStyle style = styleOf(kNumbers, 20);
    // The literal is split because an octal escape takes up to three digits: written in one piece,
    // \034 would be read as a single character and 5 would follow.
    const ZebTextLine cut = shaped(std::string("12\0"
                                               "345",
                                               6),
                                   style);
    // The stored text keeps all 6 bytes; only shaping and measuring end after "12".
    EXPECT_EQ(cut.text.size(), 6u);
    EXPECT_FLOAT_EQ(cut.bounds.width(), shaped("12", style).bounds.width());
}

TEST(TextLine, CharactersTheFontLacksComeFromTheProductsTextFacesThenFromBoldTimes)
{
    // The numbers font has no letters, the product's text faces no CJK: letters come from the
    // bold text face although installed fonts named Times have them too; CJK from the installed
    // font that matches bold Times.
    const auto installedBoldTimesFor = [](const std::string& text, int fontId) {
        // Shapes the text alone with Times, weight 700 and upright, as fallback. The style's own
        // font lacks these characters, so the first run shows which installed font was matched.
        const auto alone = gfx::shapeLine(text, styleOf(fontId, 30).font, {}, 0, "Times",
                                          {700, 5, gfx::FontSlant::Upright});
        // Null when nothing could be shaped; the loop below then stops the test instead of
        // comparing against null.
        return alone ? alone->runs()[0].font.getTypeface() : nullptr;
    };
    constexpr int kText = 0, kBoldText = 2;
    const std::string accented = "\xC3\xA9\xC3\xB8", cjk = "\xE4\xB8\xAD";
    struct Case
    {
        int fontId;
        std::string text;
        std::shared_ptr<const gfx::Typeface> expected;
    };
    // Each foreign part stands between characters the style's own font has, so the line splits
    // into three runs: own font, fallback, own font.
    const std::vector<Case> cases{
        {kNumbers, "1H1", juce::getTypeface(kBoldText)},
        {kNumbers, "1" + accented + "1", juce::getTypeface(kBoldText)},
        {kNumbers, "1" + cjk + "1", installedBoldTimesFor(cjk, kNumbers)},
        {kText, "A" + cjk + "A", installedBoldTimesFor(cjk, kText)},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.expected) << c.text;
        const ZebTextLine line = shaped(c.text, styleOf(c.fontId, 30));
        ASSERT_TRUE(line.blob) << c.text;
        // Must hold before the middle run is read by index. It also shows that the two accented
        // letters share one run.
        ASSERT_EQ(line.blob->runs().size(), 3u) << c.text;
        EXPECT_EQ(line.blob->runs()[1].font.getTypeface(), c.expected) << c.text;
    }
}

TEST(TextLine, FeaturesByFontId)
{
    const gfx::FourByteTag tnum = gfx::SetFourByteTag('t', 'n', 'u', 'm');
    const gfx::FourByteTag kern = gfx::SetFourByteTag('k', 'e', 'r', 'n');
    const gfx::FourByteTag ss01 = gfx::SetFourByteTag('s', 's', '0', '1');
    struct Case
    {
        int fontId;
        std::vector<gfx::FontFeature> expected;
    };
    // Each entry is tag, value, start and end, the range being counted in bytes. Id 5 gets the
    // stylistic set in place of tabular digits and kerning; the other ids listed get both of
    // those.
    const std::vector<Case> cases{
        {5, {{ss01, 1, 0, 100}}},
        {0, {{tnum, 1, 0, 100}, {kern, 1, 0, 1000}}},
        {3, {{tnum, 1, 0, 100}, {kern, 1, 0, 1000}}},
        {4, {{tnum, 1, 0, 100}, {kern, 1, 0, 1000}}},
        {13, {{tnum, 1, 0, 100}, {kern, 1, 0, 1000}}},
    };
    for (const Case& c : cases)
    {
        const auto features = juce::textLineFeatures(c.fontId);
        // Stops on a different count, since the loop reads both lists by the same index.
        ASSERT_EQ(features.size(), c.expected.size()) << c.fontId;
        for (std::size_t i = 0; i < features.size(); ++i)
        {
            EXPECT_EQ(features[i].tag, c.expected[i].tag) << c.fontId;
            EXPECT_EQ(features[i].value, c.expected[i].value) << c.fontId;
            EXPECT_EQ(features[i].start, c.expected[i].start) << c.fontId;
            EXPECT_EQ(features[i].end, c.expected[i].end) << c.fontId;
        }
    }
}

TEST(TextLine, DigitsAreTabularOverTheFirstHundredBytesAndAlternativeWithFontFive)
{
    // The numbers font's digits are proportional unless tabular figures are asked for.
    const auto width = [](int fontId, const std::string& text) {
        return shaped(text, styleOf(fontId, 40)).bounds.width();
    };
    // A 1 is narrower than a 0 unless digits are tabular, so equal widths show that the feature is
    // on. The alternative digits go without it and must differ.
    EXPECT_FLOAT_EQ(width(kNumbers, "1111"), width(kNumbers, "0000"));
    EXPECT_GT(std::abs(width(kNumbersAlternative, "1111") - width(kNumbersAlternative, "0000")), 1.0f);
    // Past byte 100 the digits are proportional again.
    const std::string within(96, '0'), beyond(100, '0');
    // 96 zeros put the last four digits at bytes 96 to 99, still inside the range [0, 100). With
    // 100 zeros they sit at bytes 100 to 103, just outside, and the widths differ again.
    EXPECT_FLOAT_EQ(width(kNumbers, within + "1111"), width(kNumbers, within + "0000"));
    EXPECT_GT(std::abs(width(kNumbers, beyond + "1111") - width(kNumbers, beyond + "0000")), 1.0f);

    // Font id 5 draws the alternative digits of the same typeface.
    const ZebTextLine plain = shaped("0123456789", styleOf(kNumbers, 40));
    const ZebTextLine alternative = shaped("0123456789", styleOf(kNumbersAlternative, 40));
    ASSERT_TRUE(plain.blob && alternative.blob);
    // With the typeface the same, different glyphs below can only come from the features.
    ASSERT_EQ(plain.style.font.getTypeface(), alternative.style.font.getTypeface());
    EXPECT_NE(plain.blob->runs().front().glyphs, alternative.blob->runs().front().glyphs);
}

TEST(TextLine, DrawAlignsInTheAreaByStyleAndCentresTheCapHeightBand)
{
    struct Case
    {
        int alignment;
        gfx::Rect area;
    };
    const std::vector<Case> cases{
        {0, gfx::Rect::MakeXYWH(10, 10, 180, 50)},
        {1, gfx::Rect::MakeXYWH(10, 70, 180, 50)},
        {2, gfx::Rect::MakeXYWH(10, 130, 180, 50)},
        {7, gfx::Rect::MakeXYWH(10, 190, 180, 37)},
    };
    const gfx::Point offset{3, -2};
    gfxtest::Raster all(200, 240);
    for (const Case& c : cases)
    {
        // The line starts away from (0, 0), so a draw that forgot to subtract the line's own
        // position would miss the expected place.
        const ZebTextLine line = shaped("TEI", styleOf(kNumbers, 30, c.alignment), {5, 20});
        const gfx::Rect& b = line.bounds;
        const float w = c.area.width(), h = c.area.height();
        // Adding dx to the line's left edge cancels that edge, leaving the area's middle minus
        // half the width. For the second area that is 10 + 90 = 100, and the offset of 3 moves the
        // line's middle to 103.
        float dx = w * 0.5f + (c.area.left - b.left) - b.width() * 0.5f;
        if (c.alignment == 0)
            dx = c.area.left - b.left;
        if (c.alignment == 2)
            dx = (c.area.left - b.left) + w - b.width();
        // Centred whatever the alignment. The first area runs from 10 to 60, so the band's middle
        // goes to 35, and the offset of -2 makes it 33.
        const float dy = h * 0.5f + (c.area.top - b.top) - b.height() * 0.5f;
        const gfx::Rect expected = gfx::Rect::MakeLTRB(b.left + offset.x + dx, b.top + offset.y + dy,
                                                       b.right + offset.x + dx, b.bottom + offset.y + dy);

        // A raster for each case, so the ink measured below belongs to this line; the shared one
        // is for the screenshot.
        gfxtest::Raster raster(200, 240);
        const gfx::Rect drawn = line.draw(&raster.canvas(), offset, c.area);
        line.draw(&all.canvas(), offset, c.area);
        EXPECT_NEAR(drawn.left, expected.left, 1e-3f) << c.alignment;
        EXPECT_NEAR(drawn.top, expected.top, 1e-3f) << c.alignment;
        EXPECT_NEAR(drawn.right, expected.right, 1e-3f) << c.alignment;
        EXPECT_NEAR(drawn.bottom, expected.bottom, 1e-3f) << c.alignment;

        // Capitals stand on the baseline and reach the cap height: the ink fills the returned
        // band from top to bottom, inside its ends.
        const InkBox ink = inkBox(raster, 64);
        ASSERT_FALSE(ink.empty);
        // Antialiased edges and whole pixel rows make ink and bounds differ slightly, hence the
        // tolerance.
        EXPECT_NEAR(ink.top, drawn.top, 1.5f) << c.alignment;
        EXPECT_NEAR(ink.bottom, drawn.bottom, 1.5f) << c.alignment;
        EXPECT_GE(ink.left, drawn.left - 1) << c.alignment;
        EXPECT_LE(ink.right, drawn.right + 1) << c.alignment;
    }
    saveScreenshot(all);

    // Without an area only the offset counts, whatever the alignment.
    for (int alignment : {0, 1, 2})
    {
        const ZebTextLine line = shaped("E", styleOf(kNumbers, 30, alignment), {5, 20});
        gfxtest::Raster raster(80, 80);
        const gfx::Rect& b = line.bounds;
        // An empty area switches alignment off, so the bounds just move by (3, 4).
        EXPECT_EQ(line.draw(&raster.canvas(), {3, 4}, {}),
                  gfx::Rect::MakeLTRB(b.left + 3, b.top + 4, b.right + 3, b.bottom + 4));
    }
}

TEST(TextLine, AnOutlineIsStrokedUnderTheFill)
{
    constexpr gfx::Color red = 0xffff0000;
    // Returns the highest red value in the picture, which rises only if the red outline shows
    // outside the fill.
    const auto reddest = [&](int outlineWidth) {
        const ZebTextLine line = shaped("I", styleOf(kNumbers, 100, 1, outlineWidth, red), {10, 110});
        gfxtest::Raster raster(60, 130);
        line.draw(&raster.canvas(), {}, {});
        unsigned most = 0;
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x)
                most = std::max(most, gfxtest::channelR(raster.at(x, y)));
        // The fill covers the stroke's inner half: its centre stays the fill's colour.
        const InkBox ink = inkBox(raster, 200);
        EXPECT_EQ(raster.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), kInk) << outlineWidth;
        if (outlineWidth > 0)
            saveScreenshot(raster);
        return most;
    };
    // Without an outline the fill's own red part, 0x20, is the highest there is.
    EXPECT_EQ(reddest(0), 0x20u);
    EXPECT_GT(reddest(3), 0xC0u);
}

TEST(TextLineSet, AppendedLinesSitSideBySide)
{
    ZebTextLineSet set;
    const std::vector<std::pair<std::string, ZebTextStyle>> parts{
        {"-12.5", styleOf(kNumbers, 20)}, {" ", styleOf(kNumbers, 5)}, {"dB", styleOf(kUnits, 20)}};
    float expectedLeft = 0;
    for (const auto& [text, style] : parts)
    {
        // Measured outside the set for comparison. The space must have a width too, or its place
        // in the row would prove nothing.
        const float standalone = shaped(text, style).bounds.width();
        ASSERT_GT(standalone, 0.0f) << text;
        // Returns the width of the whole set so far, not that of the new line.
        const float total = set.append(text, style);
        const ZebTextLine& line = set.lines.back();
        EXPECT_FLOAT_EQ(line.bounds.left, expectedLeft) << text;
        EXPECT_NEAR(line.bounds.width(), standalone, 1e-4f) << text;
        // Lines in a set share the baseline y = 0; the set is moved into place only when drawn.
        EXPECT_FLOAT_EQ(line.bounds.bottom, 0.0f) << text;
        expectedLeft += standalone;
        EXPECT_FLOAT_EQ(total, expectedLeft) << text;
        EXPECT_FLOAT_EQ(set.width, expectedLeft) << text;
    }
    EXPECT_EQ(set.lines.size(), parts.size());
}

TEST(TextLineSet, PlacementMatrixAndPlacedBoundsFollowTheAlignment)
{
    const gfx::Point position{20, 30};
    const gfx::Size size{150, 40};
    for (int alignment : {0, 1, 2, 5})
        for (float scale : {1.0f, 2.0f, 0.5f})
        {
            const ZebTextLineSet set = readySet(alignment);
            const gfx::Rect u = joinedBounds(set);
            // The matrix scales about (0, 0) and then moves, so the scaled middle of the joined
            // box is subtracted from the rectangle's middle, 20 + 75 = 95. In a set 0 centres, 1
            // is left and 2 is right; 5 centres like 0.
            float tx = position.x + size.width * 0.5f - (u.left + u.width() * 0.5f) * scale;
            if (alignment == 1)
                tx = position.x - u.left * scale;
            if (alignment == 2)
                tx = (position.x + size.width) - (u.left + u.width()) * scale;
            // Vertically the set is centred for each alignment: the rectangle's middle is 30 + 20
            // = 50.
            const float ty = position.y + size.height * 0.5f - (u.top + u.height() * 0.5f) * scale;
            const gfx::Matrix m = ZebTextLineSet::placementMatrix(set, position, size, scale);
            EXPECT_FLOAT_EQ(m.scaleX, scale);
            EXPECT_FLOAT_EQ(m.scaleY, scale);
            EXPECT_EQ(m.skewX, 0.0f);
            EXPECT_EQ(m.skewY, 0.0f);
            EXPECT_NEAR(m.transX, tx, 1e-4f) << alignment << " " << scale;
            EXPECT_NEAR(m.transY, ty, 1e-4f) << alignment << " " << scale;
            // placedBounds takes no scale, so it can be compared with the matrix only at scale 1.
            if (scale == 1.0f)
            {
                const gfx::Rect placed = set.placedBounds(position, size);
                EXPECT_NEAR(placed.left, u.left + tx, 1e-4f);
                EXPECT_NEAR(placed.top, u.top + ty, 1e-4f);
                EXPECT_NEAR(placed.width(), u.width(), 1e-4f);
                EXPECT_NEAR(placed.height(), u.height(), 1e-4f);
            }
        }

    // Without lines the placement point is the rectangle's middle, left or right edge.
    for (const auto& [alignment, x] : {std::pair{0, 95.0f}, std::pair{1, 20.0f}, std::pair{2, 170.0f}})
    {
        ZebTextLineSet empty;
        empty.alignment = alignment;
        // The scale stays in the matrix, and the translation is the bare placement point: x is 95,
        // 20 or 170 for centre, left and right, and y is 50.
        EXPECT_EQ(ZebTextLineSet::placementMatrix(empty, position, size, 2), (gfx::Matrix{2, 0, x, 0, 2, 50}));
        EXPECT_EQ(empty.placedBounds(position, size), gfx::Rect::MakeLTRB(x, 50, x, 50));
    }
}

TEST(TextLineSet, DrawsWhenReadyInItsPlacedBoundsWithItsOpacity)
{
    const gfx::Point position{10, 10};
    const gfx::Size size{180, 40};
    gfxtest::Raster shot(200, 150);
    // Moves each set down by 45 in the shared screenshot. The last one starts at 100 and is 40
    // high, so it fits the 150 rows.
    float row = 0;
    for (int alignment : {1, 0, 2})
    {
        ZebTextLineSet set = readySet(alignment);
        gfxtest::Raster raster(200, 60);
        set.draw(&raster.canvas(), position, size, 1);
        set.draw(&shot.canvas(), {position.x, position.y + row}, size, 1);
        row += 45;
        const gfx::Rect placed = set.placedBounds(position, size);
        const InkBox ink = inkBox(raster, 64);
        ASSERT_FALSE(ink.empty);
        EXPECT_GE(ink.left, placed.left - 1) << alignment;
        EXPECT_LE(ink.right, placed.right + 1) << alignment;
        // The digits reach the cap height and stand on the baseline, so the ink must fill the
        // placed band from top to bottom.
        EXPECT_NEAR(ink.top, placed.top, 1.5f) << alignment;
        EXPECT_NEAR(ink.bottom, placed.bottom, 1.5f) << alignment;
    }
    saveScreenshot(shot);

    ZebTextLineSet set = readySet(0);
    set.opacity = 0.5f;
    gfxtest::Raster faded(200, 60);
    set.draw(&faded.canvas(), position, size, 1);
    unsigned most = 0;
    for (int y = 0; y < faded.height; ++y)
        for (int x = 0; x < faded.width; ++x)
            most = std::max(most, faded.alphaAt(x, y));
    // Half of 255 rounds to 128. The maximum is taken because antialiased edge pixels are fainter
    // than the glyphs' insides.
    EXPECT_NEAR(most, 128u, 1u);

    // The lines are still there, so an empty picture shows that the flag alone stops the drawing.
    set.ready.exchange(false);
    gfxtest::Raster skipped(200, 60);
    set.draw(&skipped.canvas(), position, size, 1);
    EXPECT_TRUE(inkBox(skipped).empty);
}

// A set reaches the painting thread before it is filled: the painter must see either a set that
// is not ready or one whose lines are all there. Each set's lines carry the set's sequence number,
// so a painter that took a half-filled set as ready finds lines of different numbers or too few.
TEST(TextLineSet, APainterNeverSeesASetBeingFilled)
{
    constexpr int kSets = 300, kLinesPerSet = 4;
    // The lock hands over only the pointer, before the set is filled; what the painter may read of
    // the set is up to its ready flag alone.
    std::mutex handOver;
    std::shared_ptr<ZebTextLineSet> current = std::make_shared<ZebTextLineSet>();
    // Tells the painter that the last set has been filled and marked ready.
    std::atomic<bool> filled{false};
    // Plain integers are enough: the painter thread alone writes them, and the test reads them
    // after join.
    int readySeen = 0, torn = 0, lastNumber = 0;

    std::thread painter([&] {
        gfxtest::Raster raster(200, 60);
        const auto look = [&] {
            // The copied pointer keeps this set alive while the other thread puts the next one in
            // its place.
            const std::shared_ptr<ZebTextLineSet> set = [&] {
                const std::lock_guard lock(handOver);
                return current;
            }();
            // Runs outside the lock, so drawing can overlap with the appends to the same set.
            set->draw(&raster.canvas(), {0, 0}, {200, 60}, 1);
            // The lines may be read only after the flag was seen set; before that the other thread
            // may still be appending.
            if (!set->ready.load())
                return;
            ++readySeen;
            const std::string number = set->lines.empty() ? std::string() : set->lines.front().text;
            // Counts a set that was marked ready too early or holds too many lines.
            if (set->lines.size() != kLinesPerSet)
                ++torn;
            for (const ZebTextLine& line : set->lines)
                torn += line.text != number ? 1 : 0;
            lastNumber = std::stoi(number);
        };
        while (!filled.load())
            look();
        // One more look after the loop: the last set is complete by then, so at least one ready
        // set is seen and lastNumber ends at 300.
        look();
    });

    const ZebTextStyle style = styleOf(kNumbers, 12);
    for (int number = 1; number <= kSets; ++number)
    {
        auto set = std::make_shared<ZebTextLineSet>();
        // Cleared before the pointer is handed over, so the painter cannot take the still empty
        // set as ready.
        set->ready.exchange(false);
        {
            const std::lock_guard lock(handOver);
            current = set;
        }
        for (int i = 0; i < kLinesPerSet; ++i)
            set->append(std::to_string(number), style);
        // Comes after all four appends. Raised any earlier, it would let the painter read the
        // lines while they are being added.
        set->ready.exchange(true);
    }
    filled.store(true);
    // Waits for the painter's final look and makes its counters readable here without a lock.
    painter.join();

    EXPECT_EQ(torn, 0);
    EXPECT_GT(readySeen, 0);
    EXPECT_EQ(lastNumber, kSets);
}

}  // namespace text_line_tests
