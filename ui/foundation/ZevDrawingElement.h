#pragma once

#include "dsp/KRNChecked.h"
#include "platform/gfx/Gfx.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace juce
{
// One shape of the drawing description with its drawing ingredients made when it was read, so
// that drawing it is only canvas calls. Colours are ARGB with alpha in the top byte.
struct ZevDrawingElement
{
    // A blurred copy of the path drawn over the fill, only inside its clip rectangle.
    struct Shadow
    {
        std::uint32_t colour = 0;
        int radius = 0;
        int offsetX = 0, offsetY = 0;
        int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    };

    struct Stroke
    {
        float width = 0;
        std::uint32_t colour = 0;
    };

    // Zero when the description gives none.
    Rectangle<float> bounds;
    // Empty as read; users that need the shape's rectangle take bounds.
    Path outline;
    // The solid fill for JUCE-side users: the fill colour; transparent black without a fill or
    // with a shadow; opaque black for a gradient.
    FillType juceFill{Colours::black};
    KRNChecked<Shadow> shadow;
    gfx::Path path;
    // 0: no solid fill.
    std::uint32_t fillColour = 0;
    KRNChecked<Stroke> stroke;
    std::shared_ptr<const gfx::Shader> shader;
    // A dash, or the shake's jitter.
    std::shared_ptr<const gfx::PathEffect> pathEffect;
    // The blur of the fill.
    std::shared_ptr<const gfx::MaskFilter> maskFilter;

    // The fill, the shadow and then the stroke.
    void draw(gfx::Canvas* canvas) const;
    // The solid fill, else the gradient; nothing without either.
    void drawFill(gfx::Canvas* canvas) const;
};

// The shapes of one list of the description, in its order, drawn with one opacity.
struct ZevDrawingList
{
    std::vector<ZevDrawingElement> elements;
    float opacity = 1.0f;

    // Below an opacity of 1 the elements are drawn into one layer that is composited with that
    // opacity, so overlapping elements do not add up.
    void draw(gfx::Canvas* canvas) const;
};
} // namespace juce
