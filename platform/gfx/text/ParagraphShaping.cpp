/*
 * Turns a paragraph's text and styled runs into shaped items and one flat list of clusters with
 * break flags. shapeParagraph moves its inputs into the ParagraphContent first, as the later steps
 * read them there, and resolves bidi levels over the whole text before it shapes run after run.
 * Each item's clusters are appended with that item's index. The flags are set last, over the
 * clusters of all runs, because a break depends on the character before it, which may belong to
 * another run. shapeInRun shapes further text with the fonts and features kept here.
 */
#include "platform/gfx/text/Bidi.h"
#include "platform/gfx/text/CharClass.h"
#include "platform/gfx/text/ParagraphContent.h"

#include <algorithm>

namespace gfx::detail
{
namespace
{
// Paragraphs run left to right; each piece between paragraph separators gets its own levels.
std::vector<std::uint8_t> paragraphLevels(std::string_view text)
{
    std::vector<std::uint8_t> levels;
    levels.reserve(text.size());
    std::size_t pieceStart = 0;
    // The loop takes one step past the last byte so that the final piece is closed too, even an
    // empty one.
    for (std::size_t at = 0; at <= text.size();)
    {
        const bool atEnd = at == text.size();
        const DecodedChar c = atEnd ? DecodedChar{0, 1} : decodeUtf8(text, at);
        if (atEnd || isParagraphSeparator(c.codePoint))
        {
            // The separator belongs to the piece it ends, so the pieces cover the text without
            // gaps: "ab\ncd" splits into [0, 3) and [3, 5).
            const std::size_t pieceEnd = atEnd ? at : at + c.length;
            const BidiLevels piece = resolveBidi(text.substr(pieceStart, pieceEnd - pieceStart), 0);
            levels.insert(levels.end(), piece.levels.begin(), piece.levels.end());
            pieceStart = pieceEnd;
        }
        at += c.length;
    }
    return levels;
}

std::vector<ShapedItem> shapeItems(std::string_view text, std::size_t start, std::size_t end,
                                   std::span<const std::uint8_t> levels, std::size_t run, const Font& font,
                                   std::span<const hb_feature_t> features)
{
    std::vector<ShapedItem> shaped;
    for (TextItem& item : itemize(text, start, end, levels, font.getTypeface(), {}))
    {
        ShapedItem s;
        s.item = std::move(item);
        s.run = run;
        s.font = Font(s.item.typeface, font.getSize());
        s.font.getMetrics(&s.metrics);
        s.glyphs = shapeItem(text, s.item, font.getSize(), features);
        // pen[i] is the sum of the advances before glyph i, one entry more than there are glyphs.
        // Advances 5, 7 and 4 give 0, 5, 12, 16, so glyphs [1, 3) are 16 - 5 = 11 wide.
        s.pen.push_back(0);
        for (const float advance : s.glyphs.advances)
            s.pen.push_back(s.pen.back() + advance);
        shaped.push_back(std::move(s));
    }
    return shaped;
}

// The clusters of one item in logical order.
void appendClusters(const ShapedItem& s, std::size_t itemIndex, std::vector<Cluster>& out)
{
    const auto& clusters = s.glyphs.clusters;
    std::vector<Cluster> found;
    for (std::size_t g = 0; g < clusters.size();)
    {
        std::size_t end = g + 1;
        while (end < clusters.size() && clusters[end] == clusters[g])
            ++end;
        // The end stays 0 until the clusters are sorted: in a right to left item the next glyph
        // belongs to earlier text.
        found.push_back({clusters[g], 0, itemIndex, g, end, s.pen[end] - s.pen[g]});
        g = end;
    }
    // Starts 4, 2, 0 of an item [0, 6) become 0, 2, 4, and each cluster then ends where the next
    // begins: 2, 4, 6.
    std::sort(found.begin(), found.end(), [](const Cluster& a, const Cluster& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < found.size(); ++i)
        found[i].end = i + 1 < found.size() ? found[i + 1].start : s.item.end;
    if (!found.empty())
        found.front().start = s.item.start;
    out.insert(out.end(), found.begin(), found.end());
}

void classify(std::string_view text, std::vector<Cluster>& clusters)
{
    char32_t previousLast = 0;
    for (std::size_t k = 0; k < clusters.size(); ++k)
    {
        Cluster& c = clusters[k];
        const char32_t first = decodeUtf8(text, c.start).codePoint;
        char32_t last = first;
        bool allSpaces = true;
        for (std::size_t at = c.start; at < c.end;)
        {
            const DecodedChar d = decodeUtf8(text, at);
            last = d.codePoint;
            allSpaces = allSpaces && isBreakingSpace(d.codePoint);
            at += d.length;
        }
        c.space = allSpaces;
        c.hardBreak = isHardBreak(last);
        // Spaces and hard breaks stay on the line they end, so neither may start one. A digit
        // after a dash does not break, and punctuation does not part from an ideograph before it.
        c.breakBefore = k > 0 && !allSpaces && !isHardBreak(first) &&
                        (isBreakingSpace(previousLast) || (isBreakingDash(previousLast) && !isDecimalDigit(first)) ||
                         ((isIdeographic(previousLast) || isIdeographic(first)) && !isPunctuation(first)));
        previousLast = last;
    }
    // A carriage return and the line feed after it end one line together.
    for (std::size_t k = 0; k + 1 < clusters.size(); ++k)
    {
        Cluster& c = clusters[k];
        const Cluster& next = clusters[k + 1];
        // Glyph ranges count within one item, hence the test for the same item; they may touch at
        // either end, since right to left items are reversed. The merged cluster keeps the flags
        // of the carriage return.
        if (text[c.end - 1] == '\r' && text[next.start] == '\n' && next.item == c.item &&
            (next.glyphBegin == c.glyphEnd || next.glyphEnd == c.glyphBegin))
        {
            c.end = next.end;
            c.glyphBegin = std::min(c.glyphBegin, next.glyphBegin);
            c.glyphEnd = std::max(c.glyphEnd, next.glyphEnd);
            c.width += next.width;
            clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(k + 1));
        }
    }
}
} // namespace

std::unique_ptr<ParagraphContent> shapeParagraph(std::string text, std::vector<StyledRun> runs,
                                                 const ParagraphStyle& style,
                                                 std::shared_ptr<const FontCollection> fonts)
{
    auto content = std::make_unique<ParagraphContent>();
    ParagraphContent& p = *content;
    p.text = std::move(text);
    p.style = style;
    p.fonts = std::move(fonts);
    p.runs = std::move(runs);
    p.utf16 = Utf16Index(p.text);
    const std::vector<std::uint8_t> levels = paragraphLevels(p.text);
    for (std::size_t r = 0; r < p.runs.size(); ++r)
    {
        const TextStyle& s = p.runs[r].style;
        p.runFonts.emplace_back(p.fonts->matchFamily(s.fontFamily, s.variations), s.fontSize);
        // The features cover the global range instead of the run's bytes, so shapeInRun can apply
        // them to a text of another length.
        std::vector<hb_feature_t> features;
        for (const OpenTypeFeature& f : s.fontFeatures)
            features.push_back({f.tag, f.value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
        p.runFeatures.push_back(std::move(features));
        for (ShapedItem& item :
             shapeItems(p.text, p.runs[r].start, p.runs[r].end, levels, r, p.runFonts[r], p.runFeatures[r]))
        {
            // items.size() is the index the item gets on the next line, so the clusters must be
            // appended before the push.
            appendClusters(item, p.items.size(), p.clusters);
            p.items.push_back(std::move(item));
        }
    }
    classify(p.text, p.clusters);
    return content;
}

// All levels are 0, so the text is laid left to right, and the offsets in the result count from
// the start of this text, not of the paragraph's.
std::vector<ShapedItem> shapeInRun(const ParagraphContent& content, std::size_t run, std::string_view text)
{
    const std::vector<std::uint8_t> levels(text.size(), 0);
    return shapeItems(text, 0, text.size(), levels, run, content.runFonts[run], content.runFeatures[run]);
}
} // namespace gfx::detail
