/*
 * Walks the container tree depth first and marks scaffolds dirty; a nested container is marked by
 * its own recursive call, after its children.
 */
#include "ui/foundation/ZebMarkAllForRepaint.h"

#include "ui/foundation/ZebScaffold.h"

namespace juce
{
void markAllForRepaint(ZebMetaComponent& container)
{
    for (const auto& child : container.children)
    {
        if (auto* nested = dynamic_cast<ZebMetaComponent*>(child.get()))
            markAllForRepaint(*nested);
        else
            child->scaffold->markDirty();
    }
    container.scaffold->markDirty();
}
} // namespace juce
