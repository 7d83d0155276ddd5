#pragma once

#include "product/ParameterQuantiser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// The keyboard modifiers as the controls' rules name them. On Linux the rules' Command is the
// Ctrl key (juce's commandModifier is its ctrlModifier there) and their Option is Alt; Ctrl never
// makes a popup-menu click, only the right button does (ModifierKeys::isPopupMenu).
namespace ZebModifier
{
inline constexpr int shift = 1;
inline constexpr int alt = 4;
inline constexpr int command = 8;
} // namespace ZebModifier

// The keyboard modifiers of juce's flags as ZebModifier flags; mouse buttons are dropped.
int keyboardModifiers(ModifierKeys modifiers);

// Command alone is fine; Shift alone is coarse, or normal when coarse steps are the default;
// anything else is normal, or coarse when coarse steps are the default.
StepGranularity granularityForModifiers(int keyboardModifiers, bool coarseByDefault);
} // namespace juce
