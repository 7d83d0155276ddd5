#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebClickFocus.h"
#include "ui/editor/ZebKeyboardFocusTraverser.h"

namespace juce
{
std::unique_ptr<ComponentTraverser> ZebAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<ZebKeyboardFocusTraverser>(*this, controls, advancedPaneOpen);
}

void ZebAudioProcessorEditor::globalFocusChanged(Component* focusedComponent)
{
    // A form keeps the window's keyboard focus while it is up. A popup menu that chose the form
    // hands the focus back to where it was when the menu opened once the window has the X input
    // focus again, after the form took it.
    if (modalViewer->showing.load() && focusedComponent != nullptr && getPeer() != nullptr &&
        focusedComponent->getPeer() == getPeer() && focusedComponent != modalViewer.get() &&
        !modalViewer->isParentOf(focusedComponent))
    {
        modalViewer->focusForm();
        return;
    }
    if (Component* focused = ZebClickFocus::focusedIn(*this))
        setFocusTarget(focused);
    // Given away inside the window, which keeps the X focus: no target. A window that lost the X
    // focus (to another window, to one of its menus) keeps its target, so that a control picked
    // before the user turns to a MIDI keyboard's window still learns.
    else if (focusedComponent == nullptr && getPeer() != nullptr && getPeer()->isFocused())
        setFocusTarget(nullptr);
}

void ZebAudioProcessorEditor::setFocusTarget(Component* component)
{
    focusTarget = component;
    const std::shared_ptr<ZebFocusRing::Data> record = ZebFocusRingParent::recordOf(component);
    const std::int32_t id = record != nullptr ? record->id : -1;
    sketchHost.focusedControl.set(id);
    // A learned MIDI message is bound to the target's control.
    processor.midiLearnTarget = id;
}
} // namespace juce
