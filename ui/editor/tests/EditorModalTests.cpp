// The window's modal state: the typical sequences on the real window, with the controls dimmed
// as each state says, the modal viewer over the canvas, Escape and the Dismiss button.

#include "ui/editor/tests/EditorTestSupport.h"

#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"
#include "ui/foundation/tests/support/XServerInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace editor_modal_tests {

namespace
{
using juce::ZebModalState;
using ModalSettings = juce::ZebModalViewer::ModalSettings;
using Viewer = juce::ZebModalViewer;
using Entry = juce::ZebModalHistory::Entry;

const ModalSettings noRequest;
const ModalSettings create = ModalSettings::forAction(Viewer::createPreset);

// Which controls a state dims: none, the main panel's, or all.
enum class Dimmed
{
    none,
    mainPanel,
    all,
};

class EditorModal : public EditorTest
{
protected:
    void TearDown() override
    {
        editorTestSwitches().forceSoftwareRendering = false;
        EditorTest::TearDown();
    }

    juce::ZebAudioProcessorEditor& openWithPane(bool advanced)
    {
        processor->pluginState.setAdvancedPaneOpen(advanced);
        return open();
    }

    // A form over the preset view; the test store lists no preset, which an update form allows
    // (an edit form needs the preset's note).
    static ModalSettings updateRequest()
    {
        ModalSettings request = ModalSettings::forAction(Viewer::updatePreset);
        request.set(Viewer::uuidKey, "a-uuid");
        return request;
    }

    juce::ZebPresetModal& form() const
    {
        return dynamic_cast<juce::ZebPresetModal&>(*editor->getModalViewer().getForm());
    }

    void expectState(ZebModalState state, const ModalSettings& request, const std::vector<Entry>& history,
                     Dimmed dimmed, const std::string& step) const
    {
        const juce::ZebModalHistory& modal = editor->getModalHistory();
        EXPECT_EQ(modal.getState(), state) << step;
        EXPECT_TRUE(modal.getRequest() == request) << step;
        EXPECT_EQ(std::vector<Entry>(modal.getHistory().begin(), modal.getHistory().end()), history) << step;
        const Viewer& viewer = editor->getModalViewer();
        EXPECT_EQ(viewer.isVisible(), state == ZebModalState::presetForm) << step;
        EXPECT_EQ(viewer.showing.load(), state == ZebModalState::presetForm) << step;
        for (const auto& control : editor->getControls())
        {
            const bool main = control->getSpec().pane == ParameterPane::main;
            const bool expected = dimmed == Dimmed::all || (dimmed == Dimmed::mainPanel && main);
            EXPECT_EQ(control->getPainter().dataMover.staging.modalDimmed, expected)
                << step << " parameter " << control->getParameterIndex();
        }
    }
};
} // namespace

// The three typical sequences, and an equal request that changes nothing.
TEST_F(EditorModal, TypicalSequencesDimTheControls)
{
    openWithPane(false);
    const auto none = ZebModalState::none;
    const auto view = ZebModalState::presetView;
    const auto formState = ZebModalState::presetForm;
    expectState(none, noRequest, {}, Dimmed::none, "start");

    editor->setModalState(formState, true, create);
    expectState(formState, create, {{none, noRequest}}, Dimmed::all, "create");
    editor->setModalState(formState, true, ModalSettings::forAction(Viewer::createPreset));
    expectState(formState, create, {{none, noRequest}}, Dimmed::all, "create again");
    form().closeRequested.emit(1);
    expectState(none, noRequest, {}, Dimmed::none, "saved");

    // The "Presets" item is pressed as the preset view opens, and released when no overlay is left.
    juce::ZebTextButton& presets = *editor->getMainToolbar().items.at(presetNameTask);
    presets.setSelectedIndex(1, false);
    editor->setModalState(view, true, noRequest);
    expectState(view, noRequest, {{none, noRequest}}, Dimmed::mainPanel, "presets");
    const ModalSettings update = updateRequest();
    editor->pushModalState(formState, update);
    expectState(formState, update, {{none, noRequest}, {view, noRequest}}, Dimmed::all, "update");
    EXPECT_TRUE(editor->getModalViewer().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    expectState(view, noRequest, {{none, noRequest}}, Dimmed::mainPanel, "escape");
    EXPECT_EQ(presets.getSelectedIndex(), 1u);
    editor->popModalState();
    expectState(none, noRequest, {}, Dimmed::none, "presets again");
    EXPECT_EQ(presets.getSelectedIndex(), 0u);

    ModalSettings replace = ModalSettings::forAction(Viewer::replacePreset);
    replace.set(Viewer::uuidKey, "a-uuid");
    replace.set(Viewer::nameKey, "Warm");
    editor->setModalState(formState, true, create);
    form().formRequested.emit(replace);
    expectState(formState, replace, {{none, noRequest}, {formState, create}}, Dimmed::all, "replace");
    form().closeRequested.emit(2);
    expectState(none, noRequest, {}, Dimmed::none, "replaced");

    editor->popModalState();
    editor->closeModalLevels(2);
    expectState(none, noRequest, {}, Dimmed::none, "empty history");
}

// The viewer covers the canvas of the pane's width, with the Dismiss button 4 pixels from the
// top and right edges, and the form the settings text of the current values sized to the viewer.
TEST_F(EditorModal, ViewerCoversTheCanvas)
{
    for (const bool advanced : {false, true})
    {
        openWithPane(advanced);
        editor->setModalState(ZebModalState::presetForm, true, create);
        const Viewer& viewer = editor->getModalViewer();
        const int width = advanced ? 736 : 520;
        EXPECT_EQ(viewer.getBounds(), juce::Rectangle<int>(0, 0, width, 382)) << advanced;
        EXPECT_EQ(viewer.getDismissButton().getBounds(), juce::Rectangle<int>(width - 32, 4, 28, 28)) << advanced;
        EXPECT_EQ(form().getBounds(), viewer.getLocalBounds()) << advanced;
        EXPECT_EQ(viewer.getParentComponent(), &editor->getRootPanel());
        EXPECT_EQ(editor->getRootPanel().getIndexOfChildComponent(&viewer),
                  editor->getRootPanel().getNumChildComponents() - 1);
        close();
    }
}

// On the screen: a form's backdrop covers the window and a click on Dismiss returns to no
// overlay.
TEST_F(EditorModal, DismissButtonInTheWindow)
{
    editorTestSwitches().forceSoftwareRendering = true;
    juce::ZebAudioProcessorEditor& window = openWithPane(false);
    window.addToDesktop(0);
    window.setTopLeftPosition(0, 0);
    window.setVisible(true);
    XServerInput input;
    input.focus(window);
    window.setModalState(ZebModalState::presetForm, true, create);

    const std::uint32_t backdrop = window.getModalViewer().scaffold->getColour(0x3000002);
    const juce::Point<int> origin = window.getScreenPosition();
    RGBAImage screen;
    runMessagesUntil(
        [&] {
            tick();
            screen = grabScreen(origin.x, origin.y, window.getWidth(), window.getHeight());
            const RGBAImage::Pixel& pixel = screen.at(window.getWidth() / 2, window.getHeight() / 2);
            const auto near = [](int channel, std::uint32_t reference) {
                return std::abs(channel - static_cast<int>(reference & 0xFFu)) <= 24;
            };
            return near(pixel[0], backdrop >> 16) && near(pixel[1], backdrop >> 8) && near(pixel[2], backdrop);
        },
        "the form's backdrop on the screen");
    saveTestImage(screen);

    juce::ZebTextButton& dismiss = window.getModalViewer().getDismissButton();
    input.click(dismiss.localPointToGlobal(dismiss.getLocalBounds().getCentre()));
    runMessagesUntil([&] { return window.getModalHistory().getState() == ZebModalState::none; }, "the form dismissed");
    EXPECT_FALSE(window.getModalViewer().isVisible());
}

}  // namespace editor_modal_tests
