/*
 * Answers queries on a paragraph: the boxes of a range, the position under a point and the word
 * around an offset. Callers count in UTF-16 units while clusters and text count in bytes, so
 * offsets pass through content_->utf16 both ways; in "éa", unit 1 is byte 2. The two geometric
 * queries need lines_ and give a default result without it, while the word query reads just the
 * text.
 */
#include "platform/gfx/Paragraph.h"

#include "platform/gfx/text/ParagraphLines.h"
#include "platform/gfx/text/WordBoundary.h"

#include <algorithm>
#include <cmath>

namespace gfx
{
namespace
{
// Points into the content's clusters, so it must not outlive them; x is measured from the line's
// offsetX.
struct PlacedCluster
{
    const detail::Cluster* cluster;
    float x;
    bool rightToLeft;
};

// The line's clusters from left to right.
std::vector<PlacedCluster> visualClusters(const detail::ParagraphContent& content, const detail::ParagraphLines& lines,
                                          const detail::Line& line)
{
    std::vector<PlacedCluster> out;
    for (const detail::LineSegment& seg : line.segments)
    {
        const std::size_t first = out.size();
        // A segment marked kNoCluster adds nothing. Odd levels run right to left.
        for (std::size_t k = seg.clusterBegin; k < seg.clusterEnd && seg.item != detail::kNoCluster; ++k)
            out.push_back({&content.clusters[k], lines.clusterX[k], seg.level % 2 == 1});
        // Sorts this segment's clusters alone; the order of the segments themselves is taken from
        // the line.
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                  [](const PlacedCluster& a, const PlacedCluster& b) { return a.x < b.x; });
    }
    return out;
}
} // namespace

std::vector<TextBox> Paragraph::getRectsForRange(std::size_t start, std::size_t end) const
{
    std::vector<TextBox> boxes;
    if (!lines_)
        return boxes;
    const std::size_t from = content_->utf16.byteOf(start), to = content_->utf16.byteOf(end);
    for (const detail::Line& line : lines_->lines)
        for (const detail::LineSegment& seg : line.segments)
        {
            // Starts as an inverted interval, so left <= right holds only once a cluster has
            // matched. A matched cluster of zero width still gives a box.
            float left = INFINITY, right = -INFINITY;
            for (std::size_t k = seg.clusterBegin; k < seg.clusterEnd && seg.item != detail::kNoCluster; ++k)
            {
                const detail::Cluster& c = content_->clusters[k];
                // Half-open overlap that takes clusters whole: bytes 2 to 5 match a cluster at 4
                // to 6 but not one at 5 to 7.
                if (c.start < to && c.end > from)
                {
                    left = std::min(left, lines_->clusterX[k]);
                    right = std::max(right, lines_->clusterX[k] + c.width);
                }
            }
            if (left <= right)
                boxes.push_back({Rect::MakeLTRB(line.offsetX + left, line.baseline + seg.metrics.ascent,
                                                line.offsetX + right, line.baseline + seg.metrics.descent),
                                 seg.level % 2 ? TextDirection::Rtl : TextDirection::Ltr});
        }
    return boxes;
}

PositionWithAffinity Paragraph::getGlyphPositionAtCoordinate(float dx, float dy) const
{
    if (!lines_ || lines_->lines.empty())
        return {};
    const auto& all = lines_->lines;
    const auto below = std::find_if(all.begin(), all.end(),
                                    [dy](const detail::Line& l) { return dy < l.top + l.height; });
    const detail::Line& line = below != all.end() ? *below : all.back();
    const std::vector<PlacedCluster> clusters = visualClusters(*content_, *lines_, line);
    const auto unit = [this](std::size_t byte) { return static_cast<int>(content_->utf16.unitOf(byte)); };
    if (clusters.empty())
        return {unit(line.textStart), Affinity::Downstream};
    const float x = dx - line.offsetX;
    // A point left of the line hits the first cluster, and one past its right end falls back to
    // the last.
    const auto hit = std::find_if(clusters.begin(), clusters.end(),
                                  [x](const PlacedCluster& c) { return x < c.x + c.cluster->width; });
    const PlacedCluster& c = hit != clusters.end() ? *hit : clusters.back();
    const bool leftHalf = x < c.x + c.cluster->width / 2;
    // The left half of a left-to-right character is before it; of a right-to-left one, after it.
    if (leftHalf != c.rightToLeft)
        return {unit(c.cluster->start), Affinity::Downstream};
    // This offset may also be the start of the next cluster; Upstream ties the position to the
    // cluster that was hit.
    return {unit(c.cluster->end), Affinity::Upstream};
}

TextRange Paragraph::getWordBoundary(std::size_t offset) const
{
    const detail::Utf16Index& utf16 = content_->utf16;
    const std::size_t byte = offset >= utf16.utf16Length() ? content_->text.size() : utf16.byteOf(offset);
    const auto [first, last] = detail::wordBoundary(content_->text, byte);
    return {utf16.unitOf(first), utf16.unitOf(last)};
}
} // namespace gfx
