/*
 * Draws the frequency grid, its labels and the dashed centre line behind the stereo display. The
 * layer's callback looks up the frame and passes it to the drawing function, which asks for the
 * ticks of the full area height and then drops those whose label would not fit in the frame. Ticks
 * are computed afresh on each draw, so the layout's height is the only thing that places them.
 */
#include "ui/sketches/KRNStereoscopeBackground.h"

#include "platform/gfx/PathEffect.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace
{
// Built on first use, kept until the process ends.
const std::map<float, std::string>& frequencyLabels()
{
    // Ticks keep bare pointers into these strings, so the map has to outlive each tick list; a
    // local map would leave them dangling.
    static const std::map<float, std::string> labels{
        {50.0f, "50"},   {100.0f, "100"}, {250.0f, "250"}, {500.0f, "500"},
        {1000.0f, "1K"}, {2000.0f, "2K"}, {4000.0f, "4K"}, {10000.0f, "10K"},
    };
    return labels;
}

// An opaque grey: white at this alpha over black.
constexpr gfx::Color grey(unsigned level)
{
    return gfx::ColorSetARGB(255, level, level, level);
}

struct BackgroundColours
{
    gfx::Color grid, label, centre;
};

constexpr std::array<BackgroundColours, 2> themeColours{{
    {grey(230), grey(191), grey(199)}, // light
    {grey(51), grey(102), grey(56)},   // dark
}};

// Half the height a tick's label needs about its tick: the larger labels' cap height and a unit.
constexpr float labelHalfHeight = 6.0f;

bool isPowerOfTen(float f)
{
    // The tolerance absorbs rounding in the logarithm: 1000 leaves a fraction near 0 and passes,
    // 250 gives 2.398 and fails.
    const float l = std::log10(f);
    return l - std::trunc(l) < 0.01f;
}
} // namespace

KRNStereoscopeBackground::KRNStereoscopeBackground(int id) : KRNSketch(id, Options{})
{
    setLayerCount(1);
    // Frame and theme are read when the layer draws, not at construction. Without a frame the
    // whole layout area serves as one.
    defineSkiaDrawLayer(0, [this](gfx::Canvas* canvas) {
        const std::optional<SketchFrame> frame = sketchFrame(layout->id);
        drawStereoscopeBackground(canvas, layout->bounds.height,
                                  frame ? frameInArea(*layout, *frame)
                                        : gfx::Rect::MakeXYWH(0.0f, 0.0f, layout->bounds.width, layout->bounds.height),
                                  darkColours);
    });
    layers[0].meteringLayer = false;
}

// For h = 400, 1000 Hz gives (9.9035 - 6.9078) / 6.2146 * 400 = 192.8, rounded to 193 and placed
// at 192.5.
std::vector<StereoscopeTick> stereoscopeTicks(float h)
{
    std::vector<StereoscopeTick> ticks;
    for (const auto& [f, text] : frequencyLabels())
    {
        // ln 20000 and ln 500: the unrounded height is h at 40 Hz and 0 at 20 kHz; the half unit
        // puts the one-unit line on pixel centres.
        const float y = std::round((9.903487f - std::log(f)) / 6.2146077f * h) - 0.5f;
        if (y >= 0.0f && y <= h)
            ticks.push_back({f, y, text.c_str(), isPowerOfTen(f)});
    }
    return ticks;
}

void drawStereoscopeBackground(gfx::Canvas* canvas, float h, const gfx::Rect& frame, bool darkColours)
{
    const BackgroundColours& colours = themeColours[darkColours ? 1 : 0];

    gfx::Paint grid;
    grid.antiAlias = false;
    grid.style = gfx::PaintStyle::Stroke;
    grid.strokeWidth = 1.0f;
    grid.color = colours.grid;
    gfx::Path lines;

    const float left = frame.left, right = frame.right, middle = (left + right) / 2.0f;
    for (const StereoscopeTick& tick : stereoscopeTicks(h))
    {
        const float y = tick.y;
        if (y - labelHalfHeight < frame.top || y + labelHalfHeight > frame.bottom)
            continue;
        const gfx::Rect rightBox = gfx::Rect::MakeLTRB(left, y - 15.5f, right - 4.0f, y + 14.5f);
        if (tick.major)
        {
            drawTextLabel(canvas, tick.label, colours.label, 0,
                          gfx::Rect::MakeLTRB(left + 4.0f, y - 15.5f, right + 4.0f, y + 14.5f), 13.0f);
            // The right label's width serves both sides, as text and size are the same. With a
            // frame from 0 to 300 and a width of 20, the lines run 28 to 148 and 152 to 272,
            // leaving the centre line free.
            const float t = drawTextLabel(canvas, tick.label, colours.label, 2, rightBox, 13.0f).width();
            lines.moveTo(left + t + 8.0f, y).lineTo(middle - 2.0f, y);
            lines.moveTo(middle + 2.0f, y).lineTo(right - (t + 8.0f), y);
        }
        else
            drawTextLabel(canvas, tick.label, colours.label, 2, rightBox, 11.0f);
    }
    canvas->drawPath(lines, grid);

    // The grid's paint is reused, so colour and dash may change only after the grid lines are
    // drawn.
    grid.color = colours.centre;
    const std::array<float, 2> dash{3.0f, 3.0f};
    grid.pathEffect = gfx::PathEffect::Dash(dash, 0.0f);
    const float x = std::round(middle);
    canvas->drawLine(x, frame.top + 4.0f, x, frame.bottom - 4.0f, grid);
}
