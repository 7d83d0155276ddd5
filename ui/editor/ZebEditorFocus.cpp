#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebKeyboardFocusTraverser.h"

namespace juce
{
std::unique_ptr<ComponentTraverser> ZebAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<ZebKeyboardFocusTraverser>(*this, controls, advancedPaneOpen);
}

void ZebAudioProcessorEditor::globalFocusChanged(Component* focusedComponent)
{
    const std::shared_ptr<ZebFocusRing::Data> record = ZebFocusRingParent::recordOf(focusedComponent);
    const std::int32_t id = record != nullptr ? record->id : -1;
    sketchHost.focusedControl.set(id);
    // A learned MIDI message is bound to the focused control.
    processor.midiLearnTarget = id;
}
} // namespace juce
