/*
 * Carries the link's text from the component to its painter through an atomic pointer and a flag,
 * so the two threads share no lock. A press goes to the replaceable open callback, and the painter
 * shapes the text again only when the flag is set.
 */
#include "ui/presets/ZebClickableLink.h"

#include "ui/foundation/ZebScaffold.h"

namespace juce
{
ZebClickableLink::ZebClickableLink() : painter(std::make_shared<Painter>(scaffold))
{
    setPainter(painter);
}

ZebClickableLink::~ZebClickableLink() = default;

void ZebClickableLink::setTextAndURL(const std::string& text, const std::string& address)
{
    url = URL(address);
    // The text is stored before the flag: the other way round, a paint in between could clear the
    // flag, shape the old text and never learn of the new one.
    painter->text.store(std::make_shared<const std::string>(text));
    painter->textChanged.store(true);
    scaffold->markDirty();
}

void ZebClickableLink::mouseMove(const MouseEvent&)
{
    setMouseCursor(MouseCursor::PointingHandCursor);
}

void ZebClickableLink::mouseDown(const MouseEvent&)
{
    if (!url.isEmpty())
        open(url);
}

void ZebClickableLink::Painter::paint(gfx::Canvas* canvas)
{
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    if (owner == nullptr)
        return;
    // The flag is cleared before the text is loaded, so a text that arrives during shaping sets it
    // again for the next paint.
    if (textChanged.exchange(false))
    {
        const std::shared_ptr<const std::string> shown = text.load();
        line.shape(shown ? *shown : std::string(), ZebTextStyle(2, 0xffffffff, 1, 0xff111111, 0, 20), {});
    }
    const gfx::Rect& b = line.bounds;
    const float x = static_cast<float>(owner->bounds.getWidth()) * 0.5f - b.left - (b.right - b.left) * 0.5f;
    const float y = static_cast<float>(owner->bounds.getHeight()) * 0.5f - b.top - (b.bottom - b.top) * 0.5f - 2.0f;

    gfx::Paint underline;
    underline.antiAlias = true;
    underline.style = gfx::PaintStyle::Stroke;
    underline.strokeWidth = 2.0f;
    underline.color = 0x55ffffff;
    canvas->drawLine(b.left + x, b.bottom + y + 3.0f, b.right + x, b.bottom + y + 3.0f, underline);
    line.draw(canvas, {x, y}, gfx::Rect());
}
} // namespace juce
