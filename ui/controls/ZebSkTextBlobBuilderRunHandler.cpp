/*
 * Turns shaped runs into one text blob. The pen moves only when a run is committed, so each buffer
 * starts where the run before it ended, and the cap height grows with each runInfo call.
 */
#include "ui/controls/ZebSkTextBlobBuilderRunHandler.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace juce
{
namespace
{
// Sizes above the int range stop at its maximum instead of turning negative.
int clampToInt(std::size_t v)
{
    return static_cast<int>(std::min<std::size_t>(v, std::numeric_limits<int>::max()));
}
} // namespace

std::shared_ptr<const gfx::TextBlob> ZebSkTextBlobBuilderRunHandler::makeBlob()
{
    return builder.make(pen.x, capHeight);
}

void ZebSkTextBlobBuilderRunHandler::beginLine()
{
    pen = {0, 0};
    capHeight = 0;
}

void ZebSkTextBlobBuilderRunHandler::runInfo(const RunInfo& info)
{
    gfx::FontMetrics metrics;
    info.font.getMetrics(&metrics);
    capHeight = std::max(capHeight, metrics.capHeight);
}

gfx::RunHandler::Buffer ZebSkTextBlobBuilderRunHandler::runBuffer(const RunInfo& info)
{
    glyphCount = clampToInt(info.glyphCount);
    clusterOffset = clampToInt(info.utf8Range.begin);
    const gfx::TextBlobBuilder::RunBuffer run = builder.allocRunTextPos(info.font, glyphCount, info.utf8Range.begin);
    clusters = run.clusters;
    current = {run.glyphs, run.points, nullptr, run.clusters, pen};
    return current;
}

// Must follow runBuffer for the same run, whose glyph count, offset and cluster pointer it uses.
// In a run that begins at byte 12, cluster 15 becomes 3.
void ZebSkTextBlobBuilderRunHandler::commitRunBuffer(const RunInfo& info)
{
    // Clusters become byte offsets into the run's own text.
    if (clusters)
        for (int i = 0; i < glyphCount; ++i)
            clusters[i] -= static_cast<std::uint32_t>(clusterOffset);
    pen.x += info.advance.x;
    pen.y += info.advance.y;
}
} // namespace juce
