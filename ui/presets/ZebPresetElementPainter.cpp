/*
 * Draws one preset row from back to front: the current-row fill and its left bar, the default
 * glyph, then the text. The row's fixed index is compared with the two signalled ones on each
 * paint, so a selection change needs no new layout. A row without a finished layout still gets its
 * fill and glyph, but no text.
 */
#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/presets/ZebPresetColours.h"
#include "ui/presets/ZebPresetElement.h"

namespace juce
{
namespace
{
constexpr int currentRowColourId = 0x3000007;
// The default preset's glyph.
constexpr const char* defaultGlyph = "\uE907";

gfx::Paint fillOf(std::uint32_t colour)
{
    gfx::Paint paint;
    paint.color = colour;
    return paint;
}

// The current row's bar: the fill's red, green and blue at five sixths, opaque.
std::uint32_t barColour(std::uint32_t fill)
{
    // Each channel is scaled alone and cut down, not rounded: 120 * 0.8333333 is just under 100
    // and gives 99.
    std::uint32_t result = 0xff000000u;
    for (const int shift : {16, 8, 0})
        result |= static_cast<std::uint32_t>(static_cast<double>((fill >> shift) & 0xffu) * 0.8333333) << shift;
    return result;
}
} // namespace

void ZebPresetElement::Painter::paint(gfx::Canvas* canvas)
{
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    if (owner == nullptr)
        return;
    const auto width = static_cast<float>(owner->bounds.getWidth());
    const auto height = static_cast<float>(owner->bounds.getHeight());
    if (selectedIndex.load() == presetIndex)
    {
        const std::uint32_t fill = owner->getColour(currentRowColourId);
        canvas->drawRect(gfx::Rect::MakeLTRB(0, 0, width, height), fillOf(fill));
        canvas->drawRect(gfx::Rect::MakeLTRB(0, 0, 4, height), fillOf(barColour(fill)));
    }
    if (favoriteIndex.load() == presetIndex)
        ZebLookAndFeel::drawSimpleText(canvas, defaultGlyph, owner->getColour(presetGlyphColourId), 4, 0, 28, 20, 18);
    // The local shared pointer keeps this paragraph alive until painting ends, even if the message
    // thread stores a new one meanwhile.
    const std::shared_ptr<ZebParagraph> text = paragraph.load();
    if (text && text->paragraph && text->width.isValid())
        text->paragraph->paint(canvas, 28, 1.25f);
}
} // namespace juce
