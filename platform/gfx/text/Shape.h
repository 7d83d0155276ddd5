#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/text/Itemize.h"

#include <hb.h>

#include <span>
#include <string_view>
#include <vector>

namespace gfx::detail
{
// One item's glyphs as HarfBuzz orders them (visual order, right to left items reversed), in
// pixels: each glyph drawn at the pen plus its offset (y downwards), the pen then moving by its
// advance. clusters are byte offsets into the whole text.
struct ShapedGlyphs
{
    std::vector<GlyphID> glyphs;
    std::vector<Point> offsets;
    std::vector<float> advances;
    std::vector<std::uint32_t> clusters;
};

// Shapes the item's bytes with the rest of the text as context; feature ranges count bytes of
// the whole text.
ShapedGlyphs shapeItem(std::string_view text, const TextItem& item, float size, std::span<const hb_feature_t> features);
} // namespace gfx::detail
