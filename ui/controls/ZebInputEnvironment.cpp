/*
 * Reads the steady clock and moves the keyboard focus from a control to the plugin editor around
 * it.
 */
#include "ui/controls/ZebInputEnvironment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>

namespace juce
{
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void moveFocusToEditor(Component& component, const ZebInputEnvironment& environment)
{
    // If there is no editor above the component, or it is disabled or does not want the focus, the
    // focused component gives the focus away instead.
    auto* editor = component.findParentComponentOfClass<AudioProcessorEditor>();
    if (editor != nullptr && editor->getWantsKeyboardFocus() && editor->isEnabled())
        environment.grabFocus(*editor);
    else if (Component* focused = environment.focusedComponent())
        environment.giveAwayFocus(*focused);
}
} // namespace juce
