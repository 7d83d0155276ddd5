/*
 * Turns shaped paragraph content into placed lines for a given width. Clusters are broken into
 * line ranges, the last range is cut again if an ellipsis has to fit, and each range is grouped
 * into segments, put in visual order and placed from left to right. Metrics come after placing,
 * because they are gathered from the placed segments. The shaped content is only read, so it can
 * be laid out at another width without shaping the text anew.
 */
#include "platform/gfx/text/Bidi.h"
#include "platform/gfx/text/LineBreak.h"
#include "platform/gfx/text/ParagraphLines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace gfx::detail
{
namespace
{
// The ellipsis shaped in the style of one run, as a segment ready to place.
LineSegment ellipsisSegment(const ParagraphContent& p, std::size_t run)
{
    // The ellipsis may need several fonts, each giving a glyph run; the pen runs on across them,
    // and the metrics kept are those of the last.
    LineSegment seg;
    seg.color = p.runs[run].style.color;
    std::vector<GlyphRun> glyphRuns;
    float pen = 0;
    for (const ShapedItem& s : shapeInRun(p, run, p.style.ellipsis))
    {
        GlyphRun r{s.font, s.glyphs.glyphs, {}, {}, s.item.start};
        for (std::size_t g = 0; g < r.glyphs.size(); ++g)
        {
            r.positions.push_back({pen + s.pen[g] + s.glyphs.offsets[g].x, s.glyphs.offsets[g].y});
            r.clusters.push_back(s.glyphs.clusters[g] - static_cast<std::uint32_t>(s.item.start));
        }
        pen += s.pen.back();
        seg.metrics = s.metrics;
        glyphRuns.push_back(std::move(r));
    }
    seg.width = pen;
    seg.blob = std::make_shared<const TextBlob>(std::move(glyphRuns), pen, 0.0f);
    return seg;
}

// Finds the first run that ends past the byte. A byte at the end of the text falls to the last
// run, so there must be at least one.
std::size_t runAt(const ParagraphContent& p, std::size_t byte)
{
    for (std::size_t r = 0; r < p.runs.size(); ++r)
        if (byte < p.runs[r].end)
            return r;
    return p.runs.size() - 1;
}

// Cuts the last line at the widest point where its visible clusters and the ellipsis (in the
// style of the run where the cut falls) fit; the line then runs no further than its hard break.
LineRange cutForEllipsis(const ParagraphContent& p, LineRange line, float width, LineSegment& ellipsis)
{
    const auto& clusters = p.clusters;
    // The search runs on to the next hard break, past where the line was broken, so the cut may
    // fall inside a word that had moved to the next line.
    std::size_t end = line.begin;
    while (end < clusters.size() && !clusters[end].hardBreak)
        ++end;
    std::vector<float> prefix{0};
    for (std::size_t k = line.begin; k < end; ++k)
        prefix.push_back(prefix.back() + clusters[k].width);
    std::map<std::size_t, LineSegment> byRun;
    // Works from the widest cut down, passing over trailing spaces at once. With clusters of 10,
    // 10, a space of 10 and 10, an ellipsis of 12 and a width of 35, four clusters make 52; then
    // the space is dropped and 20 + 12 fits. With no cluster left, the ellipsis is taken even if
    // too wide.
    for (std::size_t k = end;; --k)
    {
        const std::size_t kept = visibleEnd(clusters, {line.begin, k});
        const std::size_t run = kept > line.begin              ? p.items[clusters[kept - 1].item].run
                                : line.begin < clusters.size() ? p.items[clusters[line.begin].item].run
                                                               : p.runs.size() - 1;
        auto found = byRun.find(run);
        if (found == byRun.end())
            found = byRun.emplace(run, ellipsisSegment(p, run)).first;
        if (prefix[kept - line.begin] + found->second.width <= width + kFitTolerance || kept == line.begin)
        {
            ellipsis = found->second;
            return {line.begin, kept};
        }
        k = kept;
    }
}

// The line's clusters grouped into segments of one item and level, in logical order; the hanging
// spaces take the paragraph's level (left to right), hard breaks are left out.
std::vector<LineSegment> segmentsOf(const ParagraphContent& p, LineRange line)
{
    std::vector<LineSegment> segments;
    const std::size_t visible = visibleEnd(p.clusters, line);
    for (std::size_t k = line.begin; k < line.end; ++k)
    {
        const Cluster& c = p.clusters[k];
        if (c.hardBreak)
            continue;
        const std::uint8_t level = k < visible ? p.items[c.item].item.level : 0;
        // A skipped hard break leaves a gap in the clusters, which also starts a new segment.
        if (segments.empty() || segments.back().item != c.item || segments.back().level != level ||
            segments.back().clusterEnd != k)
        {
            LineSegment seg;
            seg.item = c.item;
            seg.clusterBegin = k;
            seg.level = level;
            segments.push_back(std::move(seg));
        }
        segments.back().clusterEnd = k + 1;
    }
    return segments;
}

// Places a segment at x: its glyphs into a blob, its clusters' left edges into clusterX.
void place(const ParagraphContent& p, LineSegment& seg, float x, std::vector<float>& clusterX)
{
    const ShapedItem& s = p.items[seg.item];
    // In a right-to-left item the first cluster in logical order has the last glyphs, so the range
    // is found by minimum and maximum.
    std::size_t first = s.glyphs.glyphs.size(), last = 0;
    for (std::size_t k = seg.clusterBegin; k < seg.clusterEnd; ++k)
    {
        first = std::min(first, p.clusters[k].glyphBegin);
        last = std::max(last, p.clusters[k].glyphEnd);
    }
    // Pen values count from the item's start. With pens 0, 10, 18, 30 and glyphs 1 and 2, origin
    // is 10, the glyphs stand at 0 and 8, and the width is 20.
    const float origin = s.pen[first];
    for (std::size_t k = seg.clusterBegin; k < seg.clusterEnd; ++k)
        clusterX[k] = x + s.pen[p.clusters[k].glyphBegin] - origin;
    GlyphRun run{s.font, {}, {}, {}, s.item.start};
    for (std::size_t g = first; g < last; ++g)
    {
        run.glyphs.push_back(s.glyphs.glyphs[g]);
        run.positions.push_back({s.pen[g] - origin + s.glyphs.offsets[g].x, s.glyphs.offsets[g].y});
        run.clusters.push_back(s.glyphs.clusters[g] - static_cast<std::uint32_t>(s.item.start));
    }
    seg.x = x;
    seg.width = s.pen[last] - origin;
    seg.metrics = s.metrics;
    seg.color = p.runs[s.run].style.color;
    seg.blob = std::make_shared<const TextBlob>(std::vector<GlyphRun>{std::move(run)}, seg.width, 0.0f);
}

// Ascent, descent and gap of the line's fonts (its hard break's among them); a line without
// glyphs takes those of the run at its position.
FontMetrics lineMetrics(const ParagraphContent& p, LineRange range, const Line& line)
{
    FontMetrics out;
    bool any = false;
    const auto add = [&](const FontMetrics& m) {
        // Ascent is negative above the baseline, so the smallest is the tallest.
        out.ascent = std::min(out.ascent, m.ascent);
        out.descent = std::max(out.descent, m.descent);
        out.leading = std::max(out.leading, m.leading);
        any = true;
    };
    for (const LineSegment& seg : line.segments)
        add(seg.metrics);
    for (std::size_t k = range.begin; k < range.end; ++k)
        if (p.clusters[k].hardBreak)
            add(p.items[p.clusters[k].item].metrics);
    if (!any)
    {
        FontMetrics m;
        p.runFonts[runAt(p, line.textStart)].getMetrics(&m);
        add(m);
    }
    return out;
}
} // namespace

std::unique_ptr<ParagraphLines> layoutLines(const ParagraphContent& p, float width)
{
    auto out = std::make_unique<ParagraphLines>();
    // Clusters that no segment takes, such as hard breaks and text cut off by the ellipsis, keep
    // 0.
    out->clusterX.assign(p.clusters.size(), 0.0f);
    const bool ellipsize = !p.style.ellipsis.empty();
    // An ellipsis without a line limit means a single line.
    const std::size_t limit = ellipsize && p.style.maxLines == std::numeric_limits<std::size_t>::max()
                                  ? 1
                                  : p.style.maxLines;
    const BrokenLines broken = breakLines(p.clusters, width, limit);
    float top = 0;
    for (std::size_t li = 0; li < broken.lines.size(); ++li)
    {
        LineRange range = broken.lines[li];
        std::optional<LineSegment> ellipsis;
        if (ellipsize && broken.truncated && li + 1 == broken.lines.size())
            range = cutForEllipsis(p, range, width, ellipsis.emplace());

        Line line;
        line.textStart = range.begin < p.clusters.size() ? p.clusters[range.begin].start : p.text.size();
        line.textEnd = range.end > range.begin ? p.clusters[range.end - 1].end : line.textStart;
        std::vector<LineSegment> logical = segmentsOf(p, range);
        std::vector<std::uint8_t> levels;
        levels.reserve(logical.size());
        for (const LineSegment& seg : logical)
            levels.push_back(seg.level);
        float x = 0;
        for (const std::size_t i : visualOrder(levels))
        {
            place(p, logical[i], x, out->clusterX);
            x += logical[i].width;
            line.segments.push_back(std::move(logical[i]));
        }
        // Hanging spaces have level 0 and are not reordered, so they stand at the right end and
        // can be taken off x.
        float hanging = 0;
        for (std::size_t k = visibleEnd(p.clusters, range); k < range.end; ++k)
            hanging += p.clusters[k].hardBreak ? 0.0f : p.clusters[k].width;
        line.width = x - hanging;
        if (ellipsis)
        {
            ellipsis->x = x;
            line.width = x + ellipsis->width;
            line.segments.push_back(std::move(*ellipsis));
        }

        const FontMetrics m = lineMetrics(p, range, line);
        line.top = top;
        line.height = std::round(m.descent - m.ascent + m.leading);
        // Half the gap goes above the text: ascent -14.5, descent 4 and gap 1 give height 20 and a
        // baseline 15 below top.
        line.baseline = top + m.leading / 2 - m.ascent;
        if (std::isfinite(width) && p.style.textAlign != TextAlign::Left)
            line.offsetX = (width - line.width) * (p.style.textAlign == TextAlign::Center ? 0.5f : 1.0f);
        top += line.height;
        // Where hanging spaces were all the line had, its width comes to nothing and the full
        // advance counts instead.
        out->longestLine = std::max(out->longestLine, line.width > 0 ? line.width : x);
        out->lines.push_back(std::move(line));
    }
    out->height = top;
    return out;
}
} // namespace gfx::detail
