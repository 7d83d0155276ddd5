#include "product/SketchFrames.h"

#include <array>

namespace
{
struct FrameRow
{
    std::int32_t sketchId;
    SketchFrame frame;
};

// Inside the one-unit edge lines of the artwork: the stereo field's screen (its area inset by
// 12.5, radius 10) and the output level's card (374.5, 124.5, 79 x 202, radius 6.5).
constexpr std::array<FrameRow, 2> frames{{
    {0, {{133.0f, 13.0f, 224.0f, 224.0f}, 9.5f}},
    {1, {{375.0f, 125.0f, 78.0f, 201.0f}, 6.0f}},
}};
} // namespace

std::optional<SketchFrame> sketchFrame(std::int32_t sketchId)
{
    for (const FrameRow& row : frames)
        if (row.sketchId == sketchId)
            return row.frame;
    return std::nullopt;
}
