#pragma once

#include "platform/gfx/Font.h"
#include "ui/foundation/ZebTypefaces.h"

#include <cstdint>
#include <vector>

namespace juce
{
// How a piece of text looks: the typeface of a font id (an instance of it when extra variation
// axes are given) at a size, its fill colour and horizontal alignment (0 left, 1 centre, 2 right),
// and an outline colour and width. A plain value.
//
// Text is drawn with grey anti-aliasing, unhinted, glyph origins on whole device pixels: the only
// way the drawing layer draws text, so the font needs no settings of its own.
struct ZebTextStyle
{
    ZebTextStyle(int fontId, std::uint32_t fillColour, int alignment, std::uint32_t outlineColour, int outlineWidth,
                 float size, const std::vector<gfx::VariationCoordinate>& extraAxes = {},
                 const ZebTypefaces& typefaces = processTypefaces());

    int fontId;
    // When the id's font cannot be read, the drawing layer's default typeface.
    gfx::Font font;
    float size;
    std::uint32_t fillColour;
    int alignment;
    std::uint32_t outlineColour;
    int outlineWidth;
};
} // namespace juce
