#pragma once

#include "platform/gfx/Canvas.h"
#include "product/CanvasTypes.h"
#include "ui/foundation/ZebRectExchange.h"

namespace juce
{
// The switch: a ring symbol on the first value's rectangle, a bar symbol on the second's and a
// knob filling the highlight. Off, knob and bar are a muted shade of the accent colour and the
// ring is cut out of what lies below; on, they take the accent colour.
void drawSwitch(gfx::Canvas& canvas, const CanvasRect& first, const CanvasRect& second, const ZebRect& highlight,
                gfx::Color accent, bool dark, bool on);

// The muted shade of the switch: the accent's hue at a fifth of its saturation, brightness 0.25
// (dark theme) or 0.8 (light theme), opaque.
gfx::Color mutedSwitchColour(gfx::Color accent, bool dark);

// The outline of a button toggle's highlight: a rounded rectangle stroked 2 pixels wide in the
// accent colour at alpha 0xBF, `grow` pixels outside the highlight.
void drawHighlightOutline(gfx::Canvas& canvas, const ZebRect& highlight, float cornerRadius, float grow,
                          gfx::Color accent);
} // namespace juce
