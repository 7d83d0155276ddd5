/*
 * Paints a choice control from the value in the painter's data. paintKind turns the value into a
 * choice number, lets readDrawing fetch that choice's drawing if the kept one is stale, and then
 * draws arrows, box and label in this order, later parts over earlier ones. The arrows' hover
 * amounts are kept from one paint to the next.
 */
#include "ui/controls/ZebIndexedControlPainter.h"

#include "ui/controls/ZebTextLine.h"
#include "ui/controls/ZebValueBoxDrawing.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// The symbol font's arrows, U+E80C and U+E80D.
constexpr const char* leftArrowGlyph = "\xEE\xA0\x8C";
constexpr const char* rightArrowGlyph = "\xEE\xA0\x8D";
constexpr int symbolFontId = 3;

// The arrow's rectangle left or right of the value area; wide selectors draw them inside it.
gfx::Rect arrowRect(const ParameterSpec& spec, int arrow)
{
    // For a value area from x = 20 to 80 the arrows start at 10 and 86, 6 units clear of it; a
    // wide selector's start at 24 and 72, 4 units inside its edges.
    const gfx::Rect v = valueRect(spec);
    const bool wide = spec.controlKind == ParameterControlKind::wideArrowSelector;
    const float x = arrow == ZebIndexedControl::leftArrow ? (wide ? v.left + 4.0f : v.left - 10.0f)
                                                          : (wide ? v.right - 8.0f : v.right + 6.0f);
    return gfx::Rect::MakeXYWH(x, v.top, 4.0f, v.height());
}
} // namespace

ZebIndexedControl::ControlPainter::ControlPainter(ZebIndexedControl& control, float initialValue)
    : Painter(control, animationCount, &parameterSpecs.at(control.getParameterIndex()), initialValue),
      valueArea(control.getValueArea()), parameterIndex(control.getParameterIndex())
{
    animations[valueAnimation].setDuration(250.0f);
    animations[commitFlash].setDuration(125.0f);
    animations[kindAnimation].setDuration(250.0f);
}

void ZebIndexedControl::ControlPainter::readDrawing(int choice, const Data& data)
{
    if (choice == drawnChoice && data.language == drawnLanguage && data.theme == drawnTheme)
        return;
    valueDrawing = readValueDrawing(*drawing, parameterIndex, choice, data.language, data.theme);
    // Stored only after the read, so that a read that throws leaves the old keys and the next
    // paint tries again.
    drawnChoice = choice;
    drawnLanguage = data.language;
    drawnTheme = data.theme;
}

void ZebIndexedControl::ControlPainter::paintKind(gfx::Canvas* canvas, const Data& data)
{
    const int choice = static_cast<int>(normalisedToDisplay(parameterIndex, data.value));
    readDrawing(choice, data);
    const ColourBytes colour = colourBytes(::accentColour(*spec, data.theme == 1));
    const ParameterControlKind kind = spec->controlKind;
    if (kind == ParameterControlKind::arrowSelector || kind == ParameterControlKind::wideArrowSelector)
        paintArrows(*canvas, colour);

    const SketchTransition& flashing = animations[commitFlash];
    // Half a sine wave: 0 at the start, 1 at progress 0.5 and about 0 at the end. Progress is
    // capped at 1 because the sine turns negative beyond it.
    const float flash = flashing.running.load() ? std::sin(3.14159265f * std::min(flashing.progress.load(), 1.0f))
                                                : 0.0f;
    drawChoiceBox(*canvas, *spec, colour, choice != 0 ? 1.0f : 0.0f, flash);
    drawChoiceLabel(*canvas, *spec, colour, choice, valueDrawing, flash, data.inactiveAmount, paragraph);
}

void ZebIndexedControl::ControlPainter::paintArrows(gfx::Canvas& canvas, const ColourBytes& colour)
{
    const SketchTransition& hover = animations[kindAnimation];
    for (auto& [arrow, amount] : arrowHover)
    {
        amount = hover.follow(amount, hoverZone.load() == arrow ? 1.0f : 0.0f);
        // An arrow at rest has alpha 0.25 * 255, rounded to 64; a fully hovered one has 255.
        const auto alpha = static_cast<std::uint8_t>(std::lround((0.25f + 0.75f * amount) * 255.0f));
        ZebTextLine line;
        line.shape(arrow == leftArrow ? leftArrowGlyph : rightArrowGlyph,
                   ZebTextStyle(symbolFontId, colourWithAlpha(colour, alpha), 1, 0xFF111111u, 0, 18.0f), {0.0f, 0.0f});
        const gfx::Rect area = arrowRect(*spec, arrow);
        const float cx = (area.left + area.right) / 2.0f, cy = (area.top + area.bottom) / 2.0f;
        const float scale = 1.0f + 0.5f * amount;
        canvas.save();
        // Scaling works from the origin, so the arrow's centre is moved there and back again. The
        // arrow then grows in place, up to 1.5 times its size.
        canvas.translate(cx, cy);
        canvas.scale(scale, scale);
        canvas.translate(-cx, -cy);
        line.draw(&canvas, {0.0f, 0.0f}, area);
        canvas.restore();
    }
}
} // namespace juce
