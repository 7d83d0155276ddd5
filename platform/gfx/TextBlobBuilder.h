#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/TextBlob.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx
{
// Collects glyph runs into a text blob.
class TextBlobBuilder
{
public:
    // Where a run's glyphs, their positions and their clusters go.
    struct RunBuffer
    {
        GlyphID* glyphs = nullptr;
        Point* points = nullptr;
        std::uint32_t* clusters = nullptr;
    };

    // Adds a run of count glyphs in the font, each with a position and a cluster counted from
    // textOffset, the run's first byte in its text. The arrays stay valid until the next run is
    // added; a run without glyphs is left out (all arrays null).
    RunBuffer allocRunTextPos(const Font& font, int count, std::size_t textOffset);

    // The runs added so far, measured by the given advance and cap height; null when there are
    // none. The builder starts empty again.
    std::shared_ptr<const TextBlob> make(float advance, float capHeight);

private:
    std::vector<GlyphRun> runs_;
};
} // namespace gfx
