/*
 * Wires the editor to its two modal surfaces, the preset view and the viewer that carries forms.
 * Their signals come back to the editor, which passes them to modalHistory as pushes and pops of a
 * state. The ModalWindow methods bring about what is seen: nothing on top, the preset view, or a
 * form in the viewer. The show methods also set the dimming of the controls, so surfaces and
 * dimming change together.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/controls/ZevTaskButtonId.h"
#include "ui/settings/ZebSettingsText.h"

namespace juce
{
void ZebAudioProcessorEditor::createPresetView()
{
    presetView = std::make_shared<ZebPresetView>(presetController);
    presetView->setBounds(0, 0, 458, 330);
    presetView->setWantsKeyboardFocus(false);
    // The state is bound here and the signal supplies the settings alone, so a request from the
    // preset view leads to the presetForm state.
    presetView->modalRequested.connect(&ZebAudioProcessorEditor::pushModalState, this, ZebModalState::presetForm,
                                       std::placeholders::_1);
    presetView->closeRequested.connect(&ZebAudioProcessorEditor::popModalState, this);
    presetView->popupMenuShowing.connect(&ZebAudioProcessorEditor::setPopupMenuOpen, this);
    // The children list shares ownership of the view, while addChildComponent adds it without
    // making it visible; showPresetView() does that.
    rootPanel.children.push_back(presetView);
    rootPanel.addChildComponent(*presetView);
}

void ZebAudioProcessorEditor::createModalViewer()
{
    modalViewer = std::make_shared<ZebModalViewer>(preferences.tooltips.value == ZebUserPrefs::Tooltips::Enabled);
    modalViewer->dismissed.connect(&ZebAudioProcessorEditor::popModalState, this);
    rootPanel.addChildComponent(*modalViewer);
    rootPanel.children.push_back(modalViewer);
}

void ZebAudioProcessorEditor::setModalState(ZebModalState state, bool push,
                                            const ZebModalViewer::ModalSettings& request)
{
    modalHistory.setModalState(state, push, request);
}

void ZebAudioProcessorEditor::pushModalState(ZebModalState state, const ZebModalViewer::ModalSettings& request)
{
    modalHistory.pushModalState(state, request);
}

void ZebAudioProcessorEditor::popModalState()
{
    modalHistory.popModalState();
}

void ZebAudioProcessorEditor::closeModalLevels(unsigned count)
{
    modalHistory.closeModalLevels(count);
}

void ZebAudioProcessorEditor::showModalForm(std::shared_ptr<ZebComponent> form,
                                            const ZebModalViewer::ModalSettings& request)
{
    modalViewer->showForm(std::move(form), request, advancedPaneOpen);
    dimControls([](const ParameterSpec&) { return true; });
}

// Sets the flag on every control, also where the predicate says false, so a call replaces the
// earlier dimming instead of adding to it.
void ZebAudioProcessorEditor::dimControls(const std::function<bool(const ParameterSpec&)>& dimmed)
{
    for (const auto& control : controls)
        if (control != nullptr)
            control->setModalDimmed(dimmed(control->getSpec()));
}

void ZebAudioProcessorEditor::ModalWindow::showNoOverlay()
{
    editor.presetView->setVisible(false);
    editor.modalViewer->hideAndClear();
    editor.dimControls([](const ParameterSpec&) { return false; });
    // The "Presets" item shows the preset view as closed.
    if (const auto presets = editor.mainToolbar->items.find(presetNameTask); presets != editor.mainToolbar->items.end())
        presets->second->setSelectedIndex(0, false);
}

void ZebAudioProcessorEditor::ModalWindow::showPresetView()
{
    // The form goes first, so that it and the preset view are not up together.
    editor.modalViewer->hideAndClear();
    // Showing it makes the store read the preset files again.
    editor.presetView->setVisible(true);
    // The preset view covers the main panel; the strip and the advanced pane stay usable.
    editor.dimControls([](const ParameterSpec& spec) { return spec.pane == ParameterPane::main; });
}

std::shared_ptr<ZebPresetModal>
ZebAudioProcessorEditor::ModalWindow::createPresetForm(const ZebModalViewer::ModalSettings& request)
{
    // The form's state remembers the preset view: closing the form shows it again.
    editor.presetView->setVisible(false);
    ZebPresetModal::PresetValues values{};
    // Each slot takes the plain value of the parameter with the same index, so the processor's
    // array must have at least values.size() entries. They are read once, as the form is created.
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = editor.processor.getParameterArray()[index]->getPlainValue();
    return ZebPresetModal::create(request, editor.presetController, currentSettingsURL(editor.processor).toStdString(),
                                  values);
}

void ZebAudioProcessorEditor::ModalWindow::showModalForm(std::shared_ptr<ZebPresetModal> form,
                                                         const ZebModalViewer::ModalSettings& request)
{
    editor.showModalForm(std::move(form), request);
}
} // namespace juce
