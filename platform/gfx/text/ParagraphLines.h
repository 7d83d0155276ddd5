#pragma once

#include "platform/gfx/TextBlob.h"
#include "platform/gfx/text/ParagraphContent.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace gfx::detail
{
inline constexpr std::size_t kNoCluster = std::numeric_limits<std::size_t>::max();

// Clusters [clusterBegin, clusterEnd) of one item at one level, placed on a line; the ellipsis
// is a segment without clusters. x is from the line's start (before its alignment).
struct LineSegment
{
    std::size_t item = kNoCluster; // kNoCluster for the ellipsis
    std::size_t clusterBegin = 0, clusterEnd = 0;
    std::uint8_t level = 0;
    float x = 0, width = 0;
    FontMetrics metrics; // of its font
    Color color = 0;
    std::shared_ptr<const TextBlob> blob; // glyphs from the segment's left edge, baseline y = 0
};

// One laid-out line: its text bytes [textStart, textEnd) (what the ellipsis cut off excluded),
// its box and its segments in visual order. width leaves out hanging spaces.
struct Line
{
    std::size_t textStart = 0, textEnd = 0;
    float top = 0, height = 0, baseline = 0;
    float offsetX = 0, width = 0;
    std::vector<LineSegment> segments;
};

struct ParagraphLines
{
    std::vector<Line> lines;
    float height = 0;
    float longestLine = 0;
    std::vector<float> clusterX; // each placed cluster's left edge on its line (before alignment)
};

std::unique_ptr<ParagraphLines> layoutLines(const ParagraphContent& content, float width);
} // namespace gfx::detail
