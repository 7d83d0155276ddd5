#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace juce
{
// A fixed set of colour ids, each with an ARGB colour (alpha in the top byte, as juce::Colour
// keeps it) that can be replaced while other threads read it: painters on the OpenGL thread read
// colours while the message thread switches the theme. The ids never change after construction;
// each colour is one atomic value, so a reader sees the old or the new colour, never a mixture.
class ZebColorPalette
{
public:
    using Pairs = std::vector<std::pair<int, std::uint32_t>>;

    // From (id, colour) pairs in any order; each id once.
    explicit ZebColorPalette(const Pairs& pairs);

    ZebColorPalette(const ZebColorPalette&) = delete;
    ZebColorPalette& operator=(const ZebColorPalette&) = delete;

    // The current pairs in ascending id order.
    Pairs toPairs() const;
    bool contains(int id) const;
    // The colour of id; 0 (transparent black) when the palette does not hold id.
    std::uint32_t getColour(int id) const;
    // Replaces the colour of id; nothing when the palette does not hold id.
    void storeColour(int id, std::uint32_t colour);

private:
    // Position of id in ids, or ids.size() when absent.
    std::size_t find(int id) const;

    std::vector<int> ids;
    std::vector<std::atomic<std::uint32_t>> colours;
};
} // namespace juce
