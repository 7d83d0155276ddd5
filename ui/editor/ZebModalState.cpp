/*
 * Moves the window between its overlays and remembers the way back. Pushing and popping both go
 * through setModalState, which lets the window enter the state before the history and the current
 * entry change.
 */
#include "ui/editor/ZebModalState.h"

namespace juce
{
ZebModalHistory::ZebModalHistory(Window& owner) : window(owner) {}

void ZebModalHistory::setModalState(ZebModalState state, bool push, const ModalSettings& request)
{
    if (state == current.state && request == current.request)
        return;
    switch (state)
    {
    case ZebModalState::none: window.showNoOverlay(); break;
    case ZebModalState::presetView: window.showPresetView(); break;
    case ZebModalState::presetForm:
    {
        const std::shared_ptr<ZebPresetModal> form = window.createPresetForm(request);
        // Connected before the form is shown, so its signals already lead back here by then.
        form->closeRequested.connect(&ZebModalHistory::closeModalLevels, this);
        form->formRequested.connect(&ZebModalHistory::pushFormState, this);
        window.showModalForm(form, request);
        break;
    }
    }
    // The entry being left is stored, not the new one. From the preset view, pushing form A and
    // then form B stores the view and A, so closeModalLevels(2) returns to the view.
    if (push)
        history.push_back(current);
    current = {state, request};
}

void ZebModalHistory::pushModalState(ZebModalState state, const ModalSettings& request)
{
    setModalState(state, true, request);
}

void ZebModalHistory::popModalState()
{
    if (history.empty())
    {
        setModalState(ZebModalState::none, false, {});
        return;
    }
    const Entry previous = history.back();
    history.pop_back();
    // Not pushed, otherwise going back would add the closed overlay to the history.
    setModalState(previous.state, false, previous.request);
}

void ZebModalHistory::closeModalLevels(unsigned count)
{
    for (unsigned level = 0; level < count; ++level)
        popModalState();
}

void ZebModalHistory::pushFormState(const ModalSettings& request)
{
    pushModalState(ZebModalState::presetForm, request);
}
} // namespace juce
