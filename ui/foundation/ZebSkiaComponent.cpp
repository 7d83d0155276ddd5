/*
 * Keeps a component's scaffold up to date: a new painter is stored before the scaffold is marked
 * dirty, and changes of visibility or opacity mark it too.
 */
#include "ui/foundation/ZebSkiaComponent.h"

#include "ui/foundation/ZebScaffold.h"

namespace juce
{
ZebSkiaComponent::ZebSkiaComponent() : scaffold(std::make_shared<Scaffold>())
{
    setOpaque(true);
}

ZebSkiaComponent::~ZebSkiaComponent() = default;

void ZebSkiaComponent::setPainter(std::shared_ptr<PainterBase> painter)
{
    scaffold->painter.store(std::move(painter));
    scaffold->markDirty();
}

void ZebSkiaComponent::visibilityChanged()
{
    scaffold->markDirty();
}

void ZebSkiaComponent::alphaChanged()
{
    scaffold->markDirty();
}
} // namespace juce
