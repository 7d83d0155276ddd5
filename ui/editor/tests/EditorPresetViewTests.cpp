// The preset browser in the window: where the window puts it, which modal states show it, and
// what its requests, its close and its row menu do to the window.

#include "ui/editor/tests/EditorTestSupport.h"

#include "plugin/ZebPresetLocations.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace editor_preset_view_tests {

namespace
{
using juce::ZebModalState;
using ModalSettings = juce::ZebModalViewer::ModalSettings;
using Viewer = juce::ZebModalViewer;
using Entry = juce::ZebModalHistory::Entry;

const ModalSettings noRequest;

class EditorPresetView : public EditorTest
{
protected:
    // The user file with one preset, written after the store has read its files.
    void writeUserPreset(const std::string& name, const std::string& uuid) const
    {
        const juce::File file = userPresetFileIn(home);
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(file.replaceWithText(R"({"TPHN": {"sections": [{"section": "Mine", "presets": [{"name": ")" + name +
                                         R"(", "note": "", "url": "u", "uuid": ")" + uuid +
                                         R"(", "values": {}}]}]}})"));
    }

    juce::ZebPresetView& view() const { return editor->getPresetView(); }

    // The names of the rows the panel's list shows.
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (const auto& section : view().list->sections)
            for (const auto& row : section->rows)
                names.push_back(processor->presetController->presets.at(static_cast<unsigned>(row->presetIndex))
                                    .name.toStdString());
        return names;
    }

    void expectState(ZebModalState state, const ModalSettings& request, const std::vector<Entry>& history,
                     const std::string& step) const
    {
        const juce::ZebModalHistory& modal = editor->getModalHistory();
        EXPECT_EQ(modal.getState(), state) << step;
        EXPECT_TRUE(modal.getRequest() == request) << step;
        EXPECT_EQ(std::vector<Entry>(modal.getHistory().begin(), modal.getHistory().end()), history) << step;
        EXPECT_EQ(view().isVisible(), state == ZebModalState::presetView) << step;
        EXPECT_EQ(editor->getModalViewer().isVisible(), state == ZebModalState::presetForm) << step;
    }
};

ModalSettings requestFor(int action, const std::string& uuid)
{
    ModalSettings request = ModalSettings::forAction(action);
    request.set(Viewer::uuidKey, uuid);
    return request;
}
} // namespace

// Hidden over the main panel, without the keyboard focus of its own, between the bottom panel and
// the main toolbar: the toolbar, the focus ring and the modal viewer stay above it.
TEST_F(EditorPresetView, LiesHiddenOverTheMainPanelBelowTheToolbar)
{
    open();
    EXPECT_EQ(view().getBounds(), juce::Rectangle<int>(0, 0, 458, 330));
    EXPECT_FALSE(view().isVisible());
    EXPECT_FALSE(view().getWantsKeyboardFocus());

    juce::ZebMetaComponent& root = editor->getRootPanel();
    ASSERT_EQ(view().getParentComponent(), &root);
    const int index = root.getIndexOfChildComponent(&view());
    EXPECT_EQ(root.getIndexOfChildComponent(&editor->getBottomPanel()), index - 1);
    EXPECT_EQ(root.getIndexOfChildComponent(&editor->getMainToolbar()), index + 1);
    EXPECT_LT(index, root.getIndexOfChildComponent(&editor->getModalViewer()));

    // The timer's frame updates reach it after the banner toolbar and before the main toolbar.
    const auto at = [&root](const juce::Component* component) {
        return std::find_if(root.children.begin(), root.children.end(),
                            [component](const auto& child) { return child.get() == component; }) -
               root.children.begin();
    };
    EXPECT_EQ(at(&view()), at(&editor->getBannerToolbar()) + 1);
    EXPECT_EQ(at(&editor->getMainToolbar()), at(&view()) + 1);
}

// The "Presets" item shows it with the files read again; a form from it hides it, and dismissing
// the form shows it again; its own Escape closes it.
TEST_F(EditorPresetView, ModalStatesShowItAndItsSignalsDriveThem)
{
    open();
    writeUserPreset("Warm", "a-uuid");
    const auto none = ZebModalState::none;
    const auto shown = ZebModalState::presetView;
    const auto formState = ZebModalState::presetForm;

    editor->taskButtonPressed(presetNameTask, 1);
    expectState(shown, noRequest, {{none, noRequest}}, "presets");
    runMessagesUntil([&] { return !view().isUpdatePending(); }, "the panel's rebuild");
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Warm"}) << "showing reads the preset files";

    // "n" asks for the create form.
    EXPECT_TRUE(view().keyPressed(juce::KeyPress('n', {}, 'n')));
    const ModalSettings create = ModalSettings::forAction(Viewer::createPreset);
    expectState(formState, create, {{none, noRequest}, {shown, noRequest}}, "create");

    writeUserPreset("Bright", "b-uuid");
    editor->getModalViewer().dismiss();
    expectState(shown, noRequest, {{none, noRequest}}, "dismissed");
    runMessagesUntil([&] { return !view().isUpdatePending(); }, "the panel's rebuild");
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Bright"}) << "showing again reads the files again";

    EXPECT_TRUE(view().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    expectState(none, noRequest, {}, "escape");
}

// The row menu holds the window's clicks while it is open; its choice opens the form for the
// row's preset over the panel.
TEST_F(EditorPresetView, RowMenuHoldsTheClicksAndItsChoiceOpensTheForm)
{
    writeUserPreset("Warm", "a-uuid");
    open();
    editor->setModalState(ZebModalState::presetView, true, noRequest);

    view().popupMenuShowing.emit(true);
    EXPECT_EQ(editor->popupMenuOpen, 1);

    juce::ZebPresetView::rowMenuItemChosen(2, &view(), "a-uuid");
    EXPECT_EQ(editor->popupMenuOpen, 0);
    const ModalSettings edit = requestFor(Viewer::editPreset, "a-uuid");
    expectState(ZebModalState::presetForm, edit,
                {{ZebModalState::none, noRequest}, {ZebModalState::presetView, noRequest}}, "edit");
    EXPECT_TRUE(dynamic_cast<juce::ZebPresetEditModal*>(editor->getModalViewer().getForm().get()) != nullptr);
}

}  // namespace editor_preset_view_tests
