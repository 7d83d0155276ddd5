#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gfx::detail
{
struct BidiLevels
{
    std::uint8_t paragraphLevel = 0;
    std::vector<std::uint8_t> levels; // one per byte of the text: its character's level
};

// The Unicode bidi algorithm (FriBidi) over one paragraph of UTF-8 text. An even requested level
// is a left-to-right paragraph, an odd one right to left; 254 and 255 take the direction of the
// first strong character, else left to right or right to left.
BidiLevels resolveBidi(std::string_view text, std::uint8_t requestedLevel);

// The visual order of runs given their levels in logical order (rule L2: from the highest level
// down to the lowest odd one, every stretch at or above the level is reversed).
std::vector<std::size_t> visualOrder(std::span<const std::uint8_t> runLevels);
} // namespace gfx::detail
