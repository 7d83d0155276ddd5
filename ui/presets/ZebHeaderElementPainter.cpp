/*
 * Draws one section's band, separator lines and name, deriving all shades from a single theme
 * colour. Each paint reads size, colour and theme from the scaffold, and the open and last-section
 * flags from atomics, so those flags can change between frames without a lock. The band goes down
 * first, since the name is drawn over it.
 */
#include "platform/gfx/Canvas.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/presets/ZebAlignedText.h"
#include "ui/presets/ZebHeaderElement.h"

namespace juce
{
namespace
{
constexpr int bandBaseColourId = 0x3000008;
constexpr float bandTop = 20;
} // namespace

std::uint32_t sectionShade(std::uint32_t base, float k, int theme)
{
    std::uint32_t result = base & 0xff000000u;
    for (const int shift : {16, 8, 0})
    {
        const auto channel = static_cast<float>((base >> shift) & 0xffu);
        // In theme 1 the distance to 255 shrinks: 55 at k 0.8 gives 255 - 200 * 0.8 = 95.
        // Otherwise the channel itself shrinks: 100 gives 80. A k from 0 to 1 keeps the result
        // within 0 to 255, so the shifted value cannot spill into the next channel.
        const float shaded = theme == 1 ? 255.0f - (255.0f - channel) * k : channel * k;
        result |= static_cast<std::uint32_t>(shaded) << shift;
    }
    return result;
}

void ZebHeaderElement::Painter::paint(gfx::Canvas* canvas)
{
    // The scaffold is held weakly, so a frame that comes after its end draws nothing.
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    if (owner == nullptr)
        return;
    const auto width = static_cast<float>(owner->bounds.getWidth());
    const auto height = static_cast<float>(owner->bounds.getHeight());
    const std::uint32_t base = owner->getColour(bandBaseColourId);
    const int theme = owner->lookAndFeel->lookAndFeel().theme.load();

    gfx::Paint band;
    band.shader = gfx::Shader::LinearGradient({0, 0}, {0, bandTop}, sectionShade(base, 0.9090909f, theme),
                                              sectionShade(base, 0.8695652f, theme));
    canvas->drawRect(gfx::Rect::MakeLTRB(0, 0, width, bandTop), band);

    gfx::Paint line;
    line.color = sectionShade(base, 0.8f, theme);
    // At the closed height of 21 this line fills 20 to 21, right under the band; in an open
    // section it lies below the rows.
    if (!lastSection.load(std::memory_order_relaxed))
        canvas->drawRect(gfx::Rect::MakeLTRB(0, height - 1, width, height), line);
    if (expanded.load(std::memory_order_relaxed))
        canvas->drawRect(gfx::Rect::MakeLTRB(0, bandTop, width, bandTop + 1), line);

    title.draw(
        canvas,
        alignedTextPoint(title.bounds, title.style.alignment, 0, gfx::Rect::MakeLTRB(20, 0, width + 20, bandTop)),
        gfx::Rect());
}
} // namespace juce
