#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/MaskFilter.h"
#include "platform/gfx/PathEffect.h"
#include "platform/gfx/Shader.h"

#include <memory>

namespace gfx
{
enum class PaintStyle
{
    Fill,
    Stroke
};

enum class StrokeCap
{
    Butt,
    Round,
    Square
};

enum class StrokeJoin
{
    Miter, // limit 4
    Round,
    Bevel
};

enum class BlendMode
{
    SrcOver, // the paint over what is there
    Src,     // the paint replaces what is there, in proportion to its coverage
    Clear,   // what is there is erased, in proportion to the shape's coverage
    Plus     // the paint added to what is there, clamped
};

// How a shape is drawn. The defaults: not anti-aliased, opaque black, filled, hairline width.
struct Paint
{
    bool antiAlias = false;
    Color color = kColorBlack;
    PaintStyle style = PaintStyle::Fill;
    float strokeWidth = 0; // 0: a hairline one device pixel wide whatever the transform
    StrokeCap cap = StrokeCap::Butt;
    StrokeJoin join = StrokeJoin::Miter;
    BlendMode blendMode = BlendMode::SrcOver;
    // With a shader the colour's alpha still applies; its red, green and blue do not.
    std::shared_ptr<const Shader> shader;
    std::shared_ptr<const PathEffect> pathEffect;
    std::shared_ptr<const MaskFilter> maskFilter;
};
} // namespace gfx
