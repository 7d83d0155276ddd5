/*
 * Splits clusters into lines in one forward pass that goes back to the last break opportunity when
 * a line overflows. visibleEnd then tells where a line's hanging tail starts.
 */
#include "platform/gfx/text/LineBreak.h"

#include <algorithm>

namespace gfx::detail
{
BrokenLines breakLines(std::span<const Cluster> clusters, float maxWidth, std::size_t maxLines)
{
    BrokenLines out;
    const std::size_t n = clusters.size();
    maxLines = std::max<std::size_t>(maxLines, 1);
    for (std::size_t i = 0; i < n;)
    {
        if (out.lines.size() == maxLines)
        {
            out.truncated = true;
            return out;
        }
        const std::size_t start = i;
        std::size_t lastBreak = 0, j = start;
        float width = 0;
        for (; j < n; ++j)
        {
            const Cluster& c = clusters[j];
            if (j > start && c.breakBefore)
                lastBreak = j;
            if (c.hardBreak)
            {
                ++j;
                break;
            }
            // j > start lets the first cluster in however wide it is, so each line takes at least
            // one and the loop advances.
            if (!c.space && j > start && width + c.width > maxWidth + kFitTolerance)
            {
                // Take five clusters 10 wide, the third a space, and a limit of 45: the fifth
                // overflows, and with a break before the fourth the line is [0, 3).
                j = lastBreak > start ? lastBreak : j;
                break;
            }
            width += c.width;
        }
        out.lines.push_back({start, j});
        i = j;
    }
    if ((n == 0 || clusters[n - 1].hardBreak) && out.lines.size() < maxLines)
        out.lines.push_back({n, n});
    return out;
}

std::size_t visibleEnd(std::span<const Cluster> clusters, LineRange line)
{
    std::size_t end = line.end;
    while (end > line.begin && (clusters[end - 1].space || clusters[end - 1].hardBreak))
        --end;
    return end;
}
} // namespace gfx::detail
