/*
 * Builds the hatch of a locked control as a path of open lines, and picks its colour. One band
 * width, taken from the margins around the value rectangle, sets the length of the ticks, the
 * corners they keep out of and the reach of the L shapes there.
 */
#include "ui/controls/ZebLockHatch.h"

#include "product/SketchLayouts.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// Ticks across one side pair: n = round(length / 2.5) gaps, a tick between each two.
template <typename AddTick>
void addTicks(float length, float band, AddTick addTick)
{
    // The corners are left to the L shapes. A length of 40 with a band of 5 leaves 30, which makes
    // 12 gaps of 2.5 and 11 ticks, from 7.5 to 32.5.
    const float inner = length - 2.0f * band;
    const int n = static_cast<int>(std::round(inner / 2.5f));
    // One gap has no inner boundary for a tick, and a negative or zero count must not reach the
    // division.
    if (n < 2)
        return;
    const float spacing = inner / static_cast<float>(n);
    for (int i = 1; i < n; ++i)
        addTick(band + static_cast<float>(i) * spacing);
}

void addPolyline(gfx::Path& path, float x0, float y0, float x1, float y1, float x2, float y2)
{
    path.moveTo(x0, y0).lineTo(x1, y1).lineTo(x2, y2);
}
} // namespace

float lockHatchBand(float width, float height, const CanvasRect& v)
{
    const float horizontal = std::min(v.x, width - v.x - v.width);
    const float vertical = std::min(v.y, height - v.y - v.height);
    return std::clamp(std::max(horizontal, vertical), 3.0f, 6.0f);
}

gfx::Path lockHatchPath(float w, float h, const CanvasRect& valueArea)
{
    const float b = lockHatchBand(w, h, valueArea);
    gfx::Path path;
    addTicks(h, b, [&](float y) {
        path.moveTo(0, y).lineTo(b, y);
        path.moveTo(w - b, y).lineTo(w, y);
    });
    addTicks(w, b, [&](float x) {
        path.moveTo(x, 0).lineTo(x, b);
        path.moveTo(x, h - b).lineTo(x, h);
    });
    // A band of 6 gives L shapes at 5.5 and 3 from the edges; a band of 3 gives one, at 2.5.
    for (float e = b - 0.5f; e >= 2.0f; e -= 2.5f)
    {
        addPolyline(path, e, 0, e, e, 0, e);
        addPolyline(path, w - e, 0, w - e, e, w, e);
        addPolyline(path, e, h, e, h - e, 0, h - e);
        addPolyline(path, w - e, h, w - e, h - e, w, h - e);
    }
    return path;
}

gfx::Path lockHatchPath(const ParameterSpec& spec)
{
    if (spec.controlKind == ParameterControlKind::sketch)
    {
        const SketchLayout& layout = sketchLayouts.at(spec.sketchId);
        if (layout.controlParameters.empty() || layout.controlParameters.front() != spec.index)
            return {};
    }
    return lockHatchPath(spec.bounds.width, spec.bounds.height, spec.valueArea);
}

std::uint32_t lockHatchColour(ColourBytes c)
{
    const int largest = std::max({c.red, c.green, c.blue});
    const int smallest = std::min({c.red, c.green, c.blue});
    const float lightness = static_cast<float>(largest + smallest) / 2.0f / 255.0f;
    // Yellow (255, 255, 0) has lightness 0.5 and gets grey; (255, 200, 180) has about 0.85 and
    // gets white.
    return lightness >= 0.8f ? 0x73FFFFFFu : 0x73808080u;
}
} // namespace juce
