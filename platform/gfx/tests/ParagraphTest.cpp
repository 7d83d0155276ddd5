/*
 * Lays out styled text and checks line breaks, boxes, hit positions and painted ink against fonts
 * that are measured or shaped separately. The helpers register Inter under two family names, build
 * a paragraph from styled pieces, and rebuild its lines from the rectangles it returns for text
 * ranges. Layout at a given width has to come before heights, rectangles, positions or painting
 * are asked for. Offsets count UTF-16 units, which in the ASCII texts are the same as bytes.
 */
#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace paragraph_test {

namespace
{
using namespace gfx;
using gfxtest::inter;
using gfxtest::interAt;
using gfxtest::kWght;

// Registers one typeface twice, as it is and as a clone at weight 800, so a style picks its weight
// by family name alone. The typeface is dereferenced here, so tests assert that it exists before
// they build a paragraph.
std::shared_ptr<FontCollection> fonts()
{
    auto collection = std::make_shared<FontCollection>();
    const VariationCoordinate bold[] = {{kWght, 800}};
    collection->registerTypeface(inter(), "ZebTextRegular");
    collection->registerTypeface(inter()->makeClone(bold), "ZebTextBold");
    return collection;
}

// The feature set here changes how text is shaped, so tests that shape their expected text
// themselves pass kTnum as well.
TextStyle styleOf(const std::string& family, float size = 14)
{
    TextStyle s;
    s.fontFamily = family;
    s.fontSize = size;
    s.color = 0xFF000000u;
    s.fontFeatures = {{gfxtest::kTnum, 1}};
    return s;
}

struct Piece
{
    std::string text;
    TextStyle style;
};

// Each piece's style is popped before the next is pushed, so styles don't nest. Text offsets run
// on across the pieces. Unless a collection is passed, every call builds a fresh one.
std::unique_ptr<Paragraph> paragraph(const std::vector<Piece>& pieces, const ParagraphStyle& style = {},
                                     const std::shared_ptr<FontCollection>& collection = fonts())
{
    auto builder = ParagraphBuilder::make(style, collection);
    for (const Piece& p : pieces)
    {
        builder->pushStyle(p.style);
        builder->addText(p.text);
        builder->pop();
    }
    return builder->Build();
}

// Starts from an inverted infinite rectangle, so the first box replaces all four sides. An empty
// list returns that inverted rectangle, which must not be taken for a real box.
Rect unite(const std::vector<TextBox>& boxes)
{
    Rect r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const TextBox& b : boxes)
        r = {std::min(r.left, b.rect.left), std::min(r.top, b.rect.top), std::max(r.right, b.rect.right),
             std::max(r.bottom, b.rect.bottom)};
    return r;
}

// The range is half-open. A word broken over two lines would get one box spanning both.
struct WordBox
{
    std::size_t start, end;
    Rect box;
};

// The box of every space-separated word (ASCII text), in text order.
std::vector<WordBox> wordBoxes(const Paragraph& p, const std::string& text)
{
    std::vector<WordBox> words;
    for (std::size_t at = 0; at < text.size();)
    {
        // With no further space, find returns npos and the minimum turns it into the text's end,
        // so the last word is kept.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back({at, end, unite(p.getRectsForRange(at, end))});
        // Steps over the space. In "ab  c" the first word is 0 to 2, the second space gives an
        // empty range that is skipped, and the next word is 4 to 5.
        at = end + 1;
    }
    return words;
}

// The infinities let the first word set both edges. The words are indexes into the vector given to
// linesOf, so two layouts of one text can be compared by index.
struct LineSpan
{
    float left = INFINITY, right = -INFINITY;
    std::vector<std::size_t> words;
};

// Groups words by the bottom of their box, rounded so that 16.9 and 17.1 both fall under 17. The
// map sorts by that key, so iterating it visits the lines from top to bottom. This needs words of
// a line to share a bottom, and lines to lie more than a pixel apart.
std::map<float, LineSpan> linesOf(const std::vector<WordBox>& words)
{
    std::map<float, LineSpan> lines;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        LineSpan& line = lines[std::round(words[i].box.bottom)];
        line.left = std::min(line.left, words[i].box.left);
        line.right = std::max(line.right, words[i].box.right);
        line.words.push_back(i);
    }
    return lines;
}

// The first piece ends in a space, so no word straddles the change of family and the two texts can
// simply be joined for wordBoxes.
const std::vector<Piece>& twoFamilies()
{
    static const std::vector<Piece> pieces{
        {"Crossfeed Realism ", styleOf("ZebTextBold")},
        {"sets how far apart the two speakers seem to stand and how much of the room you hear",
         styleOf("ZebTextRegular")}};
    return pieces;
}

TEST(Paragraph, WrapsGreedilyAndAlignsEachLine)
{
    ASSERT_TRUE(inter()) << "fonts-inter-variable is not installed";
    std::string text;
    for (const Piece& p : twoFamilies())
        text += p.text;
    const float width = 200;
    std::vector<std::map<float, LineSpan>> layouts;
    std::vector<std::vector<WordBox>> allWords;
    std::vector<float> heights;
    // The same text is laid out three times with nothing but the alignment changed; the
    // left-aligned result, at index 0, is the reference for the others.
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right})
    {
        ParagraphStyle style;
        style.textAlign = align;
        auto p = paragraph(twoFamilies(), style);
        p->layout(width);
        EXPECT_EQ(p->getMaxWidth(), width);
        heights.push_back(p->getHeight());
        allWords.push_back(wordBoxes(*p, text));
        layouts.push_back(linesOf(allWords.back()));
    }
    const auto& left = layouts[0];
    ASSERT_GE(left.size(), 3u);
    for (std::size_t a = 1; a < 3; ++a)
    {
        // Alignment may shift lines but must not change where they break, so the height, line
        // count and words per line have to agree.
        EXPECT_EQ(heights[a], heights[0]);
        ASSERT_EQ(layouts[a].size(), left.size());
    }
    auto c = layouts[1].begin(), r = layouts[2].begin();
    std::size_t index = 0;
    for (auto l = left.begin(); l != left.end(); ++l, ++c, ++r, ++index)
    {
        const float w = l->second.right - l->second.left;
        EXPECT_NEAR(l->second.left, 0, 1e-3) << "line " << index;
        EXPECT_LE(l->second.right, width);
        EXPECT_EQ(c->second.words, l->second.words);
        EXPECT_EQ(r->second.words, l->second.words);
        // A centred line has equal gaps on both sides: 180 px of words in 200 start at 10, and 2 x
        // 10 + 180 = 200. Right-aligned, the same line starts at 20.
        EXPECT_NEAR(2 * c->second.left + w, width, 1e-3) << "line " << index;
        EXPECT_NEAR(r->second.left + w, width, 1e-3) << "line " << index;
        // Greedy: the next line's first word, after a space, would not have fitted.
        if (std::next(l) != left.end())
        {
            const WordBox& next = allWords[0][std::next(l)->second.words.front()];
            // The line's right edge comes from word boxes and leaves out the trailing space, so
            // the space is added back: 170 + 4 + 30 = 204 would not fit in 200.
            const float space = interAt(14).measureText(" ");
            EXPECT_GT(l->second.right + space + next.box.width(), width) << "line " << index;
        }
    }
    // The lines stack without gaps: the last line's boxes end within the height.
    EXPECT_LE(std::prev(left.end())->first, heights[0]);
}

TEST(Paragraph, ALineIsOnlyAsHighAsItsFonts)
{
    ASSERT_TRUE(inter());
    auto small = paragraph({{"Text", styleOf("ZebTextRegular", 14)}});
    auto mixed = paragraph({{"Text ", styleOf("ZebTextRegular", 14)}, {"Big", styleOf("ZebTextRegular", 28)}});
    small->layout(300);
    mixed->layout(300);
    FontMetrics m14, m28;
    interAt(14).getMetrics(&m14);
    interAt(28).getMetrics(&m28);
    // Line height includes the leading, unlike the rectangles of a range. In the mixed line the 28
    // px font alone decides the height.
    EXPECT_NEAR(small->getHeight(), m14.descent - m14.ascent + m14.leading, 0.5f);
    EXPECT_NEAR(mixed->getHeight(), m28.descent - m28.ascent + m28.leading, 0.5f);
    // A hard break doubles the height but not the longest line, as both lines hold the same word.
    auto twoLines = paragraph({{"Text\nText", styleOf("ZebTextRegular", 14)}});
    twoLines->layout(300);
    EXPECT_EQ(twoLines->getHeight(), 2 * small->getHeight());
    EXPECT_EQ(twoLines->getLongestLine(), small->getLongestLine());
}

TEST(Paragraph, AWordWiderThanTheLineBreaksBetweenCharacters)
{
    ASSERT_TRUE(inter());
    const std::string word = "Supercalifragilistic";
    auto p = paragraph({{word, styleOf("ZebTextRegular", 14)}});
    // The word has no space to break at, so a 50 px line forces breaks inside it.
    p->layout(50);
    const Rect one = unite(p->getRectsForRange(0, 1));
    EXPECT_GT(p->getHeight(), 3 * one.height());
    float right = 0;
    for (std::size_t i = 0; i < word.size(); ++i)
    {
        const auto boxes = p->getRectsForRange(i, i + 1);
        ASSERT_EQ(boxes.size(), 1u) << "character " << i;
        // The thousandth allows for float rounding in the summed advances.
        EXPECT_LE(boxes[0].rect.right, 50.001f);
        right = std::max(right, boxes[0].rect.right);
    }
    EXPECT_NEAR(p->getLongestLine(), right, 1e-3);
}

TEST(Paragraph, EllipsisCutsToOneLineThatFits)
{
    ASSERT_TRUE(inter());
    const std::string name = "Hyperrealistic Headphone Crossfeed for Long Sessions";
    ParagraphStyle withEllipsis;
    withEllipsis.ellipsis = "\xE2\x80\xA6";
    auto cut = paragraph({{name, styleOf("ZebTextRegular")}}, withEllipsis);
    auto whole = paragraph({{name, styleOf("ZebTextRegular")}});
    cut->layout(180);
    // At this width the text stays on one line, so its height is the height of one line.
    whole->layout(10000);
    EXPECT_EQ(cut->getHeight(), whole->getHeight()) << "one line";
    EXPECT_LE(cut->getLongestLine(), 180);

    // A prefix of the text keeps its place; the rest is gone; the ellipsis follows the prefix.
    std::size_t kept = 0;
    // Characters that were cut have no rectangles, so this counts the prefix that is left. The
    // loop further down then makes sure that no later character reappears.
    while (kept < name.size() && !cut->getRectsForRange(kept, kept + 1).empty())
        ++kept;
    ASSERT_GT(kept, 5u);
    ASSERT_LT(kept, name.size());
    for (std::size_t i = kept; i < name.size(); ++i)
        EXPECT_TRUE(cut->getRectsForRange(i, i + 1).empty()) << "character " << i;
    // A space before the cut may still have a rectangle, but the ellipsis is expected right after
    // the last visible character. The loop ends at the latest at the name's first letter.
    std::size_t visible = kept;
    while (name[visible - 1] == ' ')
        --visible;
    const float prefixEnd = unite(cut->getRectsForRange(0, visible)).right;
    const auto ellipsis = shapeLine("\xE2\x80\xA6", interAt(14), {}, 0, "", FontStyle{});
    ASSERT_TRUE(ellipsis);
    EXPECT_NEAR(cut->getLongestLine(), prefixEnd + ellipsis->advance(), 1e-3);
    // The next character and the ellipsis would not have fitted.
    EXPECT_GT(prefixEnd + interAt(14).measureText(name.substr(visible, 1)) + ellipsis->advance() - 0.5f, 180.0f);

    // The raster is wider than the 180 px limit, so ink running past the limit would show up.
    gfxtest::Raster r(200, 40);
    cut->paint(&r.canvas(), 0, 0);
    const gfxtest::Ink ink = gfxtest::inkOf(r);
    EXPECT_GT(ink.right, prefixEnd + 1) << "the ellipsis is drawn";
    EXPECT_LE(ink.right, std::ceil(cut->getLongestLine()) + 1);
}

// Setting an ellipsis must change nothing for text that fits. Both paragraphs go through the same
// steps, so the results are compared exactly.
TEST(Paragraph, EllipsisLeavesATextThatFitsAlone)
{
    ASSERT_TRUE(inter());
    ParagraphStyle withEllipsis;
    withEllipsis.ellipsis = "\xE2\x80\xA6";
    auto cut = paragraph({{"Studio", styleOf("ZebTextRegular")}}, withEllipsis);
    auto whole = paragraph({{"Studio", styleOf("ZebTextRegular")}});
    cut->layout(180);
    whole->layout(180);
    EXPECT_EQ(cut->getLongestLine(), whole->getLongestLine());
    EXPECT_EQ(cut->getHeight(), whole->getHeight());
    EXPECT_EQ(unite(cut->getRectsForRange(0, 6)), unite(whole->getRectsForRange(0, 6)));
}

TEST(Paragraph, LineLimitDropsTheRest)
{
    ASSERT_TRUE(inter());
    ParagraphStyle two;
    two.maxLines = 2;
    // The lines cover offsets 0 to 3, 4 to 7 and 8 to 13, with the breaks at 3 and 7.
    const std::string text = "one\ntwo\nthree";
    auto limited = paragraph({{text, styleOf("ZebTextRegular")}}, two);
    auto all = paragraph({{text, styleOf("ZebTextRegular")}});
    limited->layout(300);
    all->layout(300);
    // The three lines are equally high, so two of them take two thirds of the full height.
    EXPECT_NEAR(limited->getHeight(), all->getHeight() * 2 / 3, 1e-3);
    EXPECT_TRUE(limited->getRectsForRange(8, 13).empty());
    EXPECT_FALSE(limited->getRectsForRange(4, 7).empty());
}

TEST(Paragraph, UnknownFamilyTakesTheDefaultTypeface)
{
    ASSERT_TRUE(inter());
    auto collection = fonts();
    ASSERT_TRUE(collection->defaultTypeface());
    EXPECT_EQ(collection->matchFamily("No Such Family"), Typeface::MakeDefault());
    EXPECT_EQ(collection->matchFamily("ZebTextRegular"), inter());
    auto p = paragraph({{"Default text", styleOf("No Such Family", 20)}}, {}, collection);
    p->layout(1000);
    // The expected width is shaped with the default typeface at the same size and with the same
    // feature; the 1000 px layout keeps the text on one line so that the two can be compared.
    const auto expected = shapeLine("Default text", Font(Typeface::MakeDefault(), 20),
                                    std::vector<FontFeature>{{gfxtest::kTnum, 1, 0, 100}}, 0, "", FontStyle{});
    ASSERT_TRUE(expected);
    EXPECT_NEAR(p->getLongestLine(), expected->advance(), 1e-3);
}

TEST(Paragraph, ANewAlignmentTakesEffectAtTheNextLayoutEvenAtTheSameWidth)
{
    ASSERT_TRUE(inter());
    auto p = paragraph({{"Dim", styleOf("ZebTextRegular", 20)}});
    p->layout(300);
    const Rect left = unite(p->getRectsForRange(0, 3));
    EXPECT_NEAR(left.left, 0, 1e-3);
    p->updateTextAlign(TextAlign::Right);
    // The width is the same as before, so a layout that skips its work for an unchanged width
    // would leave the text at the left.
    p->layout(300);
    const Rect right = unite(p->getRectsForRange(0, 3));
    EXPECT_NEAR(right.left, 300 - p->getLongestLine(), 1e-3);
    EXPECT_NEAR(right.width(), left.width(), 1e-3);
}

TEST(Paragraph, PositionAtEachCharactersLeftEdgeIsThatCharacter)
{
    ASSERT_TRUE(inter());
    const std::string text = "Side Gain -3.5 dB";
    auto p = paragraph({{text, styleOf("ZebTextRegular", 18)}});
    p->layout(400);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto boxes = p->getRectsForRange(i, i + 1);
        ASSERT_EQ(boxes.size(), 1u);
        const Rect& b = boxes[0].rect;
        // Just inside a character's left edge the position is the character itself; just inside
        // its right edge it is the one after. For the first character that gives 0 and then 1.
        const PositionWithAffinity at = p->getGlyphPositionAtCoordinate(b.left + 0.01f, (b.top + b.bottom) / 2);
        EXPECT_EQ(at.position, static_cast<int>(i));
        EXPECT_EQ(at.affinity, Affinity::Downstream);
        const PositionWithAffinity right = p->getGlyphPositionAtCoordinate(b.right - 0.01f, b.bottom);
        EXPECT_EQ(right.position, static_cast<int>(i + 1));
    }
    // Points outside the text snap to its ends: left of it gives 0, right of and below it gives
    // the length, 17.
    EXPECT_EQ(p->getGlyphPositionAtCoordinate(-50, 5).position, 0);
    EXPECT_EQ(p->getGlyphPositionAtCoordinate(1000, 500).position, static_cast<int>(text.size()));
}

TEST(Paragraph, RectsOfAWordCoverExactlyItsGlyphs)
{
    ASSERT_TRUE(inter());
    auto p = paragraph({{"Bass Freq ", styleOf("ZebTextRegular", 20)}, {"Treble", styleOf("ZebTextBold", 20)}});
    p->layout(400);
    const Font regular = interAt(20), bold = interAt(20, {{kWght, 800}});
    // Gives the width of text shaped on its own, so a box's left edge can be compared with the
    // width of everything before it.
    const auto shapedWidth = [](const Font& f, const char* s) {
        return shapeLine(s, f, std::vector<FontFeature>{{gfxtest::kTnum, 1, 0, 100}}, 0, "", FontStyle{})->advance();
    };
    // "Bass " takes offsets 0 to 5, "Freq" 5 to 9, the space 9 to 10 and "Treble" 10 to 16.
    const auto freq = p->getRectsForRange(5, 9);
    ASSERT_EQ(freq.size(), 1u);
    EXPECT_NEAR(freq[0].rect.left, shapedWidth(regular, "Bass "), 0.05);
    EXPECT_NEAR(freq[0].rect.width(), shapedWidth(regular, "Freq"), 0.05);
    FontMetrics m;
    regular.getMetrics(&m);
    EXPECT_NEAR(freq[0].rect.height(), m.descent - m.ascent, 1e-3) << "tight: the font's ascent to descent";
    EXPECT_EQ(freq[0].direction, TextDirection::Ltr);
    const auto treble = p->getRectsForRange(10, 16);
    ASSERT_EQ(treble.size(), 1u);
    EXPECT_NEAR(treble[0].rect.left, shapedWidth(regular, "Bass Freq "), 0.05);
    EXPECT_NEAR(treble[0].rect.width(), shapedWidth(bold, "Treble"), 0.05);

    // Painted, the word's ink lies inside its box: the same paragraph with the word transparent
    // differs nowhere else.
    const auto split = [](Color freqColour) {
        TextStyle hidden = styleOf("ZebTextRegular", 20);
        hidden.color = freqColour;
        // Both versions are cut into the same four pieces, so colour is the only difference
        // between them and cannot shift a glyph.
        return paragraph({{"Bass ", styleOf("ZebTextRegular", 20)},
                          {"Freq", hidden},
                          {" ", styleOf("ZebTextRegular", 20)},
                          {"Treble", styleOf("ZebTextBold", 20)}});
    };
    gfxtest::Raster all(400, 40), without(400, 40);
    // The second colour has zero alpha, so the word leaves no ink there while still taking up its
    // room in the line.
    for (auto& [colour, raster] : {std::pair{0xFF000000u, &all}, std::pair{0x00000000u, &without}})
    {
        auto q = split(colour);
        q->layout(400);
        q->paint(&raster->canvas(), 0, 0);
    }
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x)
            if (all.at(x, y) != without.at(x, y))
            {
                ++differing;
                // One pixel of slack at the sides allows for anti-aliased edges; above and below,
                // the box is only rounded out to whole pixels.
                EXPECT_GE(x, std::floor(freq[0].rect.left) - 1) << x << ", " << y;
                EXPECT_LE(x, std::ceil(freq[0].rect.right) + 1) << x << ", " << y;
                EXPECT_GE(y, std::floor(freq[0].rect.top)) << x << ", " << y;
                EXPECT_LE(y, std::ceil(freq[0].rect.bottom)) << x << ", " << y;
            }
    // Without this the test would also pass if the word were never painted, since no pixel would
    // differ.
    EXPECT_GT(differing, 100);
}

TEST(Paragraph, WordBoundaries)
{
    ASSERT_TRUE(inter());
    const std::string text = "Don't  sit 12.5 m-away";
    // No layout follows, because word boundaries depend on the text and not on the lines.
    auto p = paragraph({{text, styleOf("ZebTextRegular")}});
    // Ranges are half-open, so an offset between two runs belongs to the one that starts there: 5
    // gives the spaces and not "Don't". An apostrophe inside a word or a point between digits does
    // not split it, but a hyphen does.
    const struct
    {
        std::size_t offset;
        TextRange expected;
    } cases[] = {
        {2, {0, 5}},    // inside "Don't"
        {0, {0, 5}},    // at its start
        {5, {5, 7}},    // the run of two spaces
        {8, {7, 10}},   // "sit"
        {13, {11, 15}}, // "12.5"
        {17, {17, 18}}, // the hyphen alone
        {20, {18, 22}}, // "away"
        {22, {22, 22}}, // the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(p->getWordBoundary(c.offset), c.expected) << "offset " << c.offset;
}

TEST(Paragraph, BreaksAroundIdeographsAndAtHardBreaks)
{
    ASSERT_TRUE(inter());
    // The character has to come from some installed font, so a machine without one skips the test
    // instead of failing it.
    if (!gfxtest::installedFontHas(0x4E2D))
        GTEST_SKIP() << "no installed font has CJK characters (fonts-noto-cjk)";
    // Six ideographs of 14 px each fit two and a half to a line of 40.
    std::string text;
    // Three UTF-8 bytes but one UTF-16 unit, which is why the ranges below advance by one per
    // character.
    for (int i = 0; i < 6; ++i)
        text += "\xE4\xB8\xAD";
    auto p = paragraph({{text, styleOf("ZebTextRegular")}});
    p->layout(40);
    std::map<float, int> perLine;
    for (std::size_t i = 0; i < 6; ++i)
    {
        const auto boxes = p->getRectsForRange(i, i + 1);
        ASSERT_EQ(boxes.size(), 1u);
        ++perLine[boxes[0].rect.top];
    }
    // Two ideographs take 28 px and three would take 42, so the six fill three lines of two
    // although there is no space between them.
    EXPECT_EQ(perLine.size(), 3u);
    for (const auto& [top, count] : perLine)
        EXPECT_EQ(count, 2) << "line at " << top;
}

TEST(Paragraph, RightToLeftRunsInsideALine)
{
    ASSERT_TRUE(inter());
    if (!gfxtest::installedFontHas(0x0627))
        GTEST_SKIP() << "no installed font has Arabic (fonts-dejavu-core)";
    // "Preset الصوت test": the Arabic word is UTF-16 units 7-11.
    auto p = paragraph({{"Preset \xD8\xA7\xD9\x84\xD8\xB5\xD9\x88\xD8\xAA test", styleOf("ZebTextRegular")}});
    p->layout(400);
    // "Preset " fills offsets 0 to 7, the five Arabic letters 7 to 12, a space follows, and "test"
    // is 13 to 17.
    const auto arabic = p->getRectsForRange(7, 12);
    ASSERT_EQ(arabic.size(), 1u);
    EXPECT_EQ(arabic[0].direction, TextDirection::Rtl);
    // Its first letter is at its right end, its last at its left.
    const Rect first = unite(p->getRectsForRange(7, 8)), last = unite(p->getRectsForRange(11, 12));
    EXPECT_NEAR(first.right, arabic[0].rect.right, 1e-3);
    EXPECT_NEAR(last.left, arabic[0].rect.left, 1e-3);
    // In a right-to-left run a letter begins at its right edge, so a point just inside that edge
    // gives the letter's own offset and not the next one.
    EXPECT_EQ(p->getGlyphPositionAtCoordinate(first.right - 0.5f, first.bottom).position, 7);
    // The line as a whole still runs left to right: the word before the Arabic stays on its left
    // and the one after it on its right.
    EXPECT_LT(unite(p->getRectsForRange(0, 6)).right, arabic[0].rect.left);
    EXPECT_GT(unite(p->getRectsForRange(13, 17)).left, arabic[0].rect.right);
}
} // namespace

}  // namespace paragraph_test
