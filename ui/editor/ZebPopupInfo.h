#pragma once

#include "dsp/KRNChecked.h"
#include "ui/foundation/ZebComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// What a shown menu was opened on, handed to its result callback.
struct PopupInfo
{
    // The drawn component the menu was opened on; null when none (or when it is gone).
    Component::SafePointer<ZebComponent> source;
    // Valid when the menu was opened for a parameter.
    KRNChecked<int> parameterIndex{0, false};
    // Valid when the menu was opened for a sketch-driven control.
    KRNChecked<int> sketchId{0, false};
};
} // namespace juce
