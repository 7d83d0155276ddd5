#pragma once

#include "platform/gfx/text/ParagraphContent.h"

#include <cstddef>
#include <span>
#include <vector>

namespace gfx::detail
{
// How much wider than the line a piece may measure and still fit: widths summed in another order
// differ in their last bits.
inline constexpr float kFitTolerance = 1e-3f;

// Clusters [begin, end) of one line; end includes the spaces hanging at its end and its hard break.
struct LineRange
{
    std::size_t begin = 0, end = 0;
};

struct BrokenLines
{
    std::vector<LineRange> lines;
    bool truncated = false; // text was left over after the last line the limit allows
};

// Greedy breaking: each line takes clusters while they fit the width, then ends at its last
// break opportunity (between clusters, when the line has none), or after a hard break. Spaces
// never make a line too wide. A text without clusters, or ending in a hard break, ends with an
// empty line.
BrokenLines breakLines(std::span<const Cluster> clusters, float maxWidth, std::size_t maxLines);

// The end of the line's visible clusters: before its hanging spaces and hard break.
std::size_t visibleEnd(std::span<const Cluster> clusters, LineRange line);
} // namespace gfx::detail
