#pragma once

#include <array>
#include <cstdint>

namespace juce
{
// What a range pair's painter draws: the two thumb centres and the bar between them, in the
// range pair's coordinates.
struct ZebRangePainterData
{
    std::array<float, 2> lowerCentre{};
    std::array<float, 2> upperCentre{};
    std::array<float, 4> bar{}; // left, top, right, bottom
    std::uint32_t colour = 0;   // ARGB, the lower parameter's accent colour, opaque

    friend bool operator==(const ZebRangePainterData&, const ZebRangePainterData&) = default;
};
} // namespace juce
