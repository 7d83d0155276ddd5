/*
 * Paints the bar from one snapshot of the published geometry, the highlight flag and the colours
 * and bounds of the scaffold. The track goes first and the thumb over it, inset from the edges and
 * lightened while highlighted.
 */
#include "platform/gfx/Canvas.h"
#include "ui/presets/ZebScrollBar.h"

#include <algorithm>

namespace juce
{
namespace
{
constexpr int trackColourId = 0x1000401;
constexpr int thumbColourId = 0x1000400;

// A fifth of the way to white in red, green and blue; alpha stays.
std::uint32_t highlightedColour(std::uint32_t colour)
{
    std::uint32_t result = colour & 0xff000000u;
    for (const int shift : {16, 8, 0})
    {
        const auto channel = static_cast<float>((colour >> shift) & 0xffu);
        // Each channel keeps four fifths of its distance to 255, so 0 becomes 51 and 255 stays.
        result |= static_cast<std::uint32_t>(255.0f - 0.8f * (255.0f - channel)) << shift;
    }
    return result;
}

gfx::Paint fillOf(std::uint32_t colour, bool antiAlias)
{
    gfx::Paint paint;
    paint.color = colour;
    paint.antiAlias = antiAlias;
    return paint;
}
} // namespace

void ZebScrollBar::Painter::paint(gfx::Canvas* canvas)
{
    const ZebRect published = geometry.load();
    // The painter holds the scaffold weakly; the lock keeps it alive until paint returns, and
    // without it nothing is drawn.
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    const float thumbAreaSize = published.x, thumbStart = published.y, thumbSize = published.width,
                minimumThumbSize = published.height;
    if (owner == nullptr || thumbAreaSize < 1)
        return;
    const auto width = static_cast<float>(owner->bounds.getWidth());
    const auto height = static_cast<float>(owner->bounds.getHeight());
    canvas->drawRect(gfx::Rect::MakeLTRB(0, 0, 1, height), fillOf(owner->getColour(trackColourId), false));

    // An area no longer than the minimum thumb has no room for one, so its length becomes 0.
    const float thumbLength = thumbAreaSize > minimumThumbSize ? thumbSize : 0;
    // One unit stays free at either end: a thumb of 20 at 90 is drawn from 91 to 109.
    const float along = std::max(thumbLength - 2, 0.0f);
    const gfx::Rect thumb = vertical ? gfx::Rect::MakeLTRB(2, thumbStart + 1, 2 + std::max(width - 3, 0.0f),
                                                           thumbStart + 1 + along)
                                     : gfx::Rect::MakeLTRB(thumbStart + 1, 1, thumbStart + 1 + along,
                                                           1 + std::max(height - 2, 0.0f));
    std::uint32_t colour = owner->getColour(thumbColourId);
    if (highlighted.load())
        colour = highlightedColour(colour);
    canvas->drawRRect(gfx::RRect::MakeRectXY(thumb, 4, 4), fillOf(colour, true));
}
} // namespace juce
