#pragma once

#include "ui/foundation/ZebComponent.h"

namespace juce
{
// Marks every drawn component of the container's per-frame list dirty, descending into nested
// containers, and then the container itself; what is only a juce child is left alone. Message
// thread; the painters see the marks on their next frame.
void markAllForRepaint(ZebMetaComponent& container);
} // namespace juce
