#pragma once

// How each toolbar item button looks: its glyph, the ink of its two states, its shape and its
// palette, by item id.

#include <cstdint>
#include <vector>

namespace juce
{
enum class ToolbarInk : std::uint8_t
{
    themeText, // the look-and-feel's text colour
    white,
    transparent, // transparent white
};

// A colour of an item: an ink at an alpha (0 to 255), or at its own alpha with -1.
struct ToolbarColour
{
    ToolbarInk ink;
    int alpha = -1;
};

struct ToolbarPaletteEntry
{
    int colourId;
    ToolbarColour colour;
};

struct ToolbarItemLook
{
    std::vector<int> ids;
    // The glyph's colour in state 0 and state 1; items without a glyph of their own ignore them.
    ToolbarColour state0, state1;
    int shape;
    bool outline;
    bool cycleOnClick;
    // State 0 takes no clicks.
    bool firstStatePassive;
    std::vector<ToolbarPaletteEntry> palette;
};

struct ToolbarGlyph
{
    char32_t codePoint;
    int fontId;
    float size;
};

// The look of an item id; null for ids without one.
const ToolbarItemLook* toolbarItemLook(int id);
// The glyph of an item id; null for the items whose content their toolbar sets (the preset name
// and the A/B indicator).
const ToolbarGlyph* toolbarGlyph(int id);
} // namespace juce
