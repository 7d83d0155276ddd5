#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebClickFocus.h"
#include "ui/editor/ZebKeyboardFocusTraverser.h"

namespace juce
{
std::unique_ptr<ComponentTraverser> ZebAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<ZebKeyboardFocusTraverser>(*this, controls, advancedPaneOpen);
}

bool ZebAudioProcessorEditor::keepFocusInForm(Component* focused)
{
    if (!modalViewer->showing.load() || focused == nullptr || getPeer() == nullptr || focused->getPeer() != getPeer() ||
        focused == modalViewer.get() || modalViewer->isParentOf(focused))
        return false;
    modalViewer->focusForm();
    return true;
}

void ZebAudioProcessorEditor::focusOfChildComponentChanged(FocusChangeType)
{
    // A form keeps the window's keyboard focus while it is up. When the window takes the X input
    // focus back from the popup menu that chose the form, juce gives the keyboard focus to where
    // it was when the menu opened, or to the window itself, while it handles the focus event: the
    // form takes it back then, before juce handles a key typed ahead in the same batch of events.
    keepFocusInForm(Component::getCurrentlyFocusedComponent());
}

void ZebAudioProcessorEditor::globalFocusChanged(Component* focusedComponent)
{
    if (keepFocusInForm(focusedComponent))
        return;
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
