#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/TextBlob.h"
#include "ui/foundation/ZebTextStyle.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace juce
{
// One line of text, shaped once on the message thread and drawn from its blob any number of times
// on the painting thread. All glyphs sit on one baseline; the line is measured by its advance and
// the largest cap height of its fonts, so labels centre on their capitals, not on their descenders.
// Copies share the blob and typefaces.
class ZebTextLine
{
public:
    // Empty text, font id 0 at size 24, centred, 0xff111111 fill and outline, no outline width,
    // no blob, zero bounds.
    ZebTextLine();

    // Shapes the text up to its first NUL byte with the style, placing the line's left end on the
    // baseline at origin: characters the style's font lacks fall back to the font fontconfig
    // matches for bold "Times"; the bidi direction comes from the first strong character.
    void shape(const std::string& newText, const ZebTextStyle& newStyle, gfx::Point origin);

    // Draws the line moved by offset; with a non-empty area the line is also aligned in it by its
    // style (the cap-height band centred vertically). Returns the bounds where it was drawn.
    gfx::Rect draw(gfx::Canvas* canvas, gfx::Point offset, gfx::Rect area) const;

    std::string text;
    gfx::Font font;
    ZebTextStyle style;
    // Null before shaping and for a text without glyphs.
    std::shared_ptr<const gfx::TextBlob> blob;
    // From the origin to the advance, from the cap height down to the baseline.
    gfx::Rect bounds;
};

// The OpenType features a line is shaped with, by the style's font id. The byte ranges are fixed,
// not the text's: tabular digits and the stylistic set cover the first 100 bytes, kerning the
// first 1000.
std::span<const gfx::FontFeature> textLineFeatures(int fontId);

// Lines side by side, left to right, placed together in a rectangle. Filled on the message thread
// between clearing and setting the ready flag (both with an exchange); painters draw nothing of a
// set that is not ready.
class ZebTextLineSet
{
public:
    ZebTextLineSet() = default;
    // Copies take the ready flag's current value.
    ZebTextLineSet(const ZebTextLineSet& other);
    ZebTextLineSet& operator=(const ZebTextLineSet& other);

    // Shapes the text at the right end of the lines so far; returns the new total width.
    float append(const std::string& text, const ZebTextStyle& style);

    // When ready: the lines placed in the rectangle at the scale, with the set's opacity.
    void draw(gfx::Canvas* canvas, gfx::Point position, gfx::Size size, float scale) const;

    // Where draw puts the lines' joint bounds at scale 1; for a set without lines a zero-size box
    // at the placement point.
    gfx::Rect placedBounds(gfx::Point position, gfx::Size size) const;

    // Scales by scale, then moves the lines' joint bounds into the rectangle: to its left edge
    // (alignment 1), its right edge (2) or its middle (any other), centred vertically.
    static gfx::Matrix placementMatrix(const ZebTextLineSet& set, gfx::Point position, gfx::Size size, float scale);

    std::atomic<bool> ready{false};
    // Drawn through a layer of this opacity when it is not 1.
    float opacity = 1;
    float width = 0;
    std::vector<ZebTextLine> lines;
    int alignment = 0;
};
} // namespace juce
