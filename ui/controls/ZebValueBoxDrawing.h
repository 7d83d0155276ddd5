#pragma once

#include "platform/gfx/Canvas.h"
#include "product/ParameterSpec.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZevDrawingElement.h"

#include <cstdint>
#include <optional>

namespace juce
{
// What the choice and number controls draw of their value boxes around the value text, in the
// control's coordinates and the parameter's colour. Pure drawing: OpenGL thread.

// The parameter's colour with an alpha.
gfx::Color colourWithAlpha(const ColourBytes& colour, std::uint8_t alpha);

// The value area as a drawing rectangle.
gfx::Rect valueRect(const ParameterSpec& spec);

// The box of a choice by its box style, grown by 3 × flash on every side; on is 1 for every
// choice but the first.
void drawChoiceBox(gfx::Canvas& canvas, const ParameterSpec& spec, const ColourBytes& colour, float on, float flash);

// The label of a choice in its value area: the choice's drawing, centred and swelling with the
// flash, faded by the inactive amount; without a drawing the value name in the parameter's colour
// (laid out in `paragraph`, which the painter keeps).
void drawChoiceLabel(gfx::Canvas& canvas, const ParameterSpec& spec, const ColourBytes& colour, int choice,
                     ZevDrawingList& drawing, float flash, float inactiveAmount, ZebParagraph& paragraph);

// A number box's level at the normalised value: the fill up to the value and the marker line
// with its knob, which leaves the placed value text (when there is one) free; box style 11 draws a bar under the
// text, box style 9 no level at all. The caller clips to the value box (but for box style 11).
// Returns the rectangle the value text goes in.
gfx::Rect drawNumberLevel(gfx::Canvas& canvas, const ParameterSpec& spec, const ColourBytes& colour, float value,
                          const std::optional<gfx::Rect>& textBounds);
} // namespace juce
