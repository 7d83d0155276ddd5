// The modal state: transitions and history through the typical sequences, with the modal viewer
// showing the forms, the request type, Escape, the release of retired forms on a later turn of the
// message loop, and the backdrop.

#include "ui/editor/ZebModalState.h"

#include "testing/FakePresetHost.h"
#include "testing/TemporaryFolder.h"
#include "ui/editor/tests/WindowTestSupport.h"
#include "ui/foundation/tests/support/XServerInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace modal_state_tests {

namespace
{
using juce::ZebModalHistory;
using juce::ZebModalState;
using ModalSettings = juce::ZebModalViewer::ModalSettings;
using Viewer = juce::ZebModalViewer;

// A preset store over a temporary home whose user file holds the one preset the requests name.
struct TemporaryStore
{
    TemporaryStore()
    {
        const juce::File userFile = userPresetFileIn(home);
        EXPECT_TRUE(userFile.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE(userFile.replaceWithText(R"({"TPHN": {"sections": [{"section": "Mine", "presets": [)"
                                             R"({"name": "Warm", "note": "", "url": "u", "uuid": "a-uuid",)"
                                             R"( "values": {}}]}]}})"));
        store->initialise();
    }
    ~TemporaryStore()
    {
        store.reset();
        home.deleteRecursively();
    }

    const juce::File home = newTemporaryFolder("zeb-modal-home");
    presettest::FakePresetHost host;
    std::shared_ptr<ZebPresetController> store = std::make_shared<ZebPresetController>(
        host, ZebPresetLocations{userPresetFileIn(home), home.getChildFile("ZevPresets.json")});
};

// A window that carries the states out on a real modal viewer, as the editor does, and records
// what it was asked to do.
class TestWindow : public ZebModalHistory::Window
{
public:
    TestWindow() { viewer.dismissed.connect(&ZebModalHistory::popModalState, &history); }

    void showNoOverlay() override
    {
        calls.push_back("none");
        presetViewShown = false;
        viewer.hideAndClear();
    }
    void showPresetView() override
    {
        calls.push_back("view");
        viewer.hideAndClear();
        presetViewShown = true;
    }
    std::shared_ptr<juce::ZebPresetModal> createPresetForm(const ModalSettings& request) override
    {
        calls.push_back("form " + request.values.at(Viewer::actionKey).toString().toStdString());
        presetViewShown = false;
        return juce::ZebPresetModal::create(request, presets.store, "settings", {});
    }
    void showModalForm(std::shared_ptr<juce::ZebPresetModal> form, const ModalSettings& request) override
    {
        viewer.showForm(std::move(form), request, advancedPaneOpen);
    }

    juce::ZebPresetModal& form() const { return dynamic_cast<juce::ZebPresetModal&>(*viewer.getForm()); }

    TemporaryStore presets;
    Viewer viewer{true};
    ZebModalHistory history{*this};
    std::vector<std::string> calls;
    bool presetViewShown = false;
    bool advancedPaneOpen = false;
};

using Entry = ZebModalHistory::Entry;
const ModalSettings noRequest;
const ModalSettings create = ModalSettings::forAction(Viewer::createPreset);

ModalSettings editRequest()
{
    ModalSettings request = ModalSettings::forAction(Viewer::editPreset);
    request.set(Viewer::uuidKey, "a-uuid");
    return request;
}
const ModalSettings edit = editRequest();

ModalSettings replaceRequest()
{
    ModalSettings request = ModalSettings::forAction(Viewer::replacePreset);
    request.set(Viewer::uuidKey, "a-uuid");
    request.set(Viewer::nameKey, "Warm");
    request.set(Viewer::noteKey, "");
    request.values[Viewer::makeDefaultKey] = true;
    return request;
}

void expectState(const TestWindow& window, ZebModalState state, const ModalSettings& request,
                 const std::vector<Entry>& history, const std::string& step)
{
    EXPECT_EQ(window.history.getState(), state) << step;
    EXPECT_TRUE(window.history.getRequest() == request) << step;
    EXPECT_EQ(std::vector<Entry>(window.history.getHistory().begin(), window.history.getHistory().end()), history)
        << step;
    const bool formUp = state == ZebModalState::presetForm;
    EXPECT_EQ(window.viewer.isVisible(), formUp) << step;
    EXPECT_EQ(window.viewer.showing.load(), formUp) << step;
    EXPECT_EQ(window.viewer.getForm() != nullptr, formUp) << step;
    EXPECT_EQ(window.presetViewShown, state == ZebModalState::presetView) << step;
    if (formUp)
    {
        EXPECT_TRUE(window.form().request == request) << step;
        EXPECT_TRUE(window.viewer.getSettings() == request) << step;
    }
}
} // namespace

// Two requests are equal when their flags and their values are; set replaces a value.
TEST(ModalSettings, EqualityAndSet)
{
    EXPECT_TRUE(ModalSettings::forAction(0).dismissable);
    EXPECT_EQ(ModalSettings::forAction(3).values, (std::map<int, juce::var>{{0, 3}}));
    EXPECT_TRUE(ModalSettings::forAction(2) == ModalSettings::forAction(2));
    EXPECT_FALSE(ModalSettings::forAction(2) == ModalSettings::forAction(1));
    ModalSettings notDismissable = ModalSettings::forAction(2);
    notDismissable.dismissable = false;
    EXPECT_FALSE(notDismissable == ModalSettings::forAction(2));
    EXPECT_FALSE(noRequest == ModalSettings::forAction(0));
    ModalSettings named = ModalSettings::forAction(4);
    named.set(Viewer::nameKey, "Warm");
    EXPECT_FALSE(named == ModalSettings::forAction(4));
    named.set(Viewer::nameKey, "Bright");
    EXPECT_EQ(named.values.size(), 2u);
    EXPECT_EQ(named.values.at(Viewer::nameKey).toString(), "Bright");
    ModalSettings other = ModalSettings::forAction(4);
    other.set(Viewer::nameKey, "Bright");
    EXPECT_TRUE(named == other);
}

// The three typical sequences, with the state and the history after each step.
TEST(ModalState, TypicalSequences)
{
    editortest::sharedDesktop();
    const auto none = ZebModalState::none;
    const auto view = ZebModalState::presetView;
    const auto form = ZebModalState::presetForm;
    {
        // The panel menu's "Create New Preset"; the form saves and closes one level.
        TestWindow window;
        window.history.setModalState(form, true, create);
        expectState(window, form, create, {{none, noRequest}}, "create");
        window.form().closeRequested.emit(1);
        expectState(window, none, noRequest, {}, "saved");
    }
    {
        // "Presets", the row menu's "Edit", "Dismiss", "Presets" again.
        TestWindow window;
        window.history.setModalState(view, true, noRequest);
        expectState(window, view, noRequest, {{none, noRequest}}, "presets");
        window.history.pushModalState(form, edit);
        expectState(window, form, edit, {{none, noRequest}, {view, noRequest}}, "edit");
        window.viewer.getDismissButton().clicked.emit(0, 0);
        expectState(window, view, noRequest, {{none, noRequest}}, "dismissed");
        window.history.popModalState();
        expectState(window, none, noRequest, {}, "presets again");
    }
    {
        // A duplicate name diverts the create form to the replace form; saving closes both.
        TestWindow window;
        window.history.setModalState(form, true, create);
        window.form().formRequested.emit(replaceRequest());
        expectState(window, form, replaceRequest(), {{none, noRequest}, {form, create}}, "replace");
        window.calls.clear();
        window.form().closeRequested.emit(2);
        expectState(window, none, noRequest, {}, "replaced");
        EXPECT_EQ(window.calls, (std::vector<std::string>{"form 0", "none"}));
    }
}

// Asking for the current state with an equal request rebuilds nothing and adds no entry; popping
// an empty history always gives state 0.
TEST(ModalState, EqualRequestChangesNothing)
{
    editortest::sharedDesktop();
    TestWindow window;
    window.history.setModalState(ZebModalState::presetForm, true, create);
    const auto* shown = window.viewer.getForm().get();
    window.history.setModalState(ZebModalState::presetForm, true, ModalSettings::forAction(Viewer::createPreset));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"form 0"}));
    EXPECT_EQ(window.history.getHistory().size(), 1u);
    EXPECT_EQ(window.viewer.getForm().get(), shown);

    window.history.popModalState();
    window.history.popModalState();
    window.history.popModalState();
    expectState(window, ZebModalState::none, noRequest, {}, "empty history");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"form 0", "none"}));

    window.history.setModalState(ZebModalState::presetView, false, noRequest);
    window.history.closeModalLevels(3);
    expectState(window, ZebModalState::none, noRequest, {}, "closed levels");
}

// A form that closes itself from inside its own signal is still there when the signal returns,
// and gone after the next turn of the message loop.
TEST(ModalViewer, RetiredFormsAreReleasedOnALaterTurn)
{
    editortest::sharedDesktop();
    TestWindow window;
    window.history.setModalState(ZebModalState::presetForm, true, create);
    std::weak_ptr<juce::ZebComponent> first = window.viewer.getForm();
    bool aliveInsideSignal = false;
    struct Probe : ZebSignals::Trackable
    {
        void check() { alive = !form.expired(); }
        std::weak_ptr<juce::ZebComponent> form;
        bool alive = false;
    } probe;
    probe.form = first;
    // Connected after the window's slot, so it runs after the form was retired.
    window.form().closeRequested.connect(&Probe::check, &probe);
    window.form().closeRequested.emit(1);
    aliveInsideSignal = probe.alive;
    EXPECT_TRUE(aliveInsideSignal);
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(window.viewer.getForm(), nullptr);
    runMessagesUntil([&] { return first.expired(); }, "the retired form's release");
}

// Escape dismisses only a dismissable form; otherwise the form gets the key.
TEST(ModalViewer, EscapeDismissesOnlyWhenAllowed)
{
    editortest::sharedDesktop();
    struct KeyForm : juce::ZebComponent
    {
        bool keyPressed(const juce::KeyPress& key) override
        {
            keys.push_back(key.getKeyCode());
            return true;
        }
        std::vector<int> keys;
    };
    struct Counter : ZebSignals::Trackable
    {
        void count() { ++dismissals; }
        int dismissals = 0;
    } counter;
    Viewer viewer(false);
    viewer.dismissed.connect(&Counter::count, &counter);
    const juce::KeyPress escape(juce::KeyPress::escapeKey);

    auto form = std::make_shared<KeyForm>();
    viewer.showForm(form, ModalSettings::forAction(0), false);
    EXPECT_TRUE(viewer.keyPressed(escape));
    EXPECT_EQ(counter.dismissals, 1);
    EXPECT_TRUE(form->keys.empty());
    EXPECT_TRUE(viewer.keyPressed(juce::KeyPress('a')));
    EXPECT_EQ(form->keys, std::vector<int>{'a'});

    ModalSettings fixed = ModalSettings::forAction(0);
    fixed.dismissable = false;
    viewer.showForm(form, fixed, false);
    EXPECT_TRUE(viewer.keyPressed(escape));
    EXPECT_EQ(counter.dismissals, 1);
    EXPECT_EQ(form->keys, (std::vector<int>{'a', juce::KeyPress::escapeKey}));
}

// The viewer covers the canvas with the advanced pane open or closed, the form covers the viewer,
// and the "Dismiss" button sits 4 pixels from the top and right edges only when allowed.
TEST(ModalViewer, CoversTheCanvasWithTheDismissButtonInTheCorner)
{
    editortest::sharedDesktop();
    struct Case
    {
        bool advanced;
        bool dismissable;
        juce::Rectangle<int> viewer;
        juce::Rectangle<int> button;
    };
    const std::vector<Case> cases = {
        {false, true, {0, 0, 520, 382}, {488, 4, 28, 28}},
        {true, true, {0, 0, 736, 382}, {704, 4, 28, 28}},
        {true, false, {0, 0, 736, 382}, {704, 4, 28, 28}},
    };
    Viewer viewer(true);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(viewer.getDismissButton().getTooltipText(), "Dismiss");
    for (const Case& c : cases)
    {
        ModalSettings request = ModalSettings::forAction(1);
        request.dismissable = c.dismissable;
        auto form = std::make_shared<juce::ZebComponent>();
        viewer.showForm(form, request, c.advanced);
        EXPECT_EQ(viewer.getBounds(), c.viewer);
        EXPECT_EQ(form->getBounds(), juce::Rectangle<int>(0, 0, c.viewer.getWidth(), 382));
        EXPECT_EQ(viewer.getDismissButton().getBounds(), c.button);
        EXPECT_EQ(viewer.getDismissButton().isVisible(), c.dismissable);
        EXPECT_EQ(viewer.getDismissButton().getParentComponent() == &viewer, c.dismissable);
        EXPECT_EQ(viewer.getIndexOfChildComponent(form.get()), 0);
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.painter->opacity.load(), 0.925f);
    }
    viewer.hideAndClear();
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_FALSE(viewer.showing.load());
    EXPECT_EQ(viewer.getNumChildComponents(), 0);
    EXPECT_TRUE(viewer.getSettings() == noRequest);
}

// The backdrop's alpha: the opacity held to 0..1, times 255, ties to even.
TEST(ModalViewer, BackdropAlpha)
{
    const std::vector<std::pair<float, int>> cases = {
        {0.925f, 236}, {0.5f, 128}, {0.0f, 0}, {-0.3f, 0}, {1.0f, 255}, {1.7f, 255}, {0.1f, 26}, {0.7f, 178},
    };
    for (const auto& [opacity, alpha] : cases)
        EXPECT_EQ(Viewer::Painter::backdropAlpha(opacity), alpha) << opacity;
    EXPECT_EQ(Viewer::Painter::backdropAlpha(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Shown in a window on the test X server: the backdrop replaces what is below it in the
// viewer's texture, at 236 of 255 with a form up, and a click on "Dismiss" dismisses the form.
TEST(ModalViewer, ShownInAWindow)
{
    editortest::sharedDesktop();
    TestWindow window;
    juce::Component desktopWindow;
    desktopWindow.setWantsKeyboardFocus(true);
    desktopWindow.setBounds(0, 0, 520, 382);
    desktopWindow.addAndMakeVisible(window.viewer);
    desktopWindow.addToDesktop(0);
    desktopWindow.setVisible(true);
    XServerInput input;
    input.focus(desktopWindow);
    window.history.setModalState(ZebModalState::presetForm, true, create);
    ASSERT_TRUE(window.viewer.isShowing());
    EXPECT_TRUE(window.viewer.getForm()->hasKeyboardFocus(true));

    window.viewer.updateFrame(true);
    const RGBAImage frame = softwareFrame(publishTree(desktopWindow), 520, 382);
    saveTestImage(frame);
    const std::uint32_t backdrop = window.viewer.scaffold->getColour(0x3000002);
    // Over the compositor's opaque black: the backdrop colour at 236 of 255.
    const RGBAImage::Pixel& pixel = frame.at(100, 200);
    for (const auto& [channel, shift] : {std::pair{0, 16}, std::pair{1, 8}, std::pair{2, 0}})
        EXPECT_NEAR(pixel[static_cast<std::size_t>(channel)], ((backdrop >> shift) & 0xFFu) * 236.0 / 255.0, 1.5)
            << channel;

    juce::ZebTextButton& dismiss = window.viewer.getDismissButton();
    input.click(dismiss.localPointToGlobal(dismiss.getLocalBounds().getCentre()));
    runMessagesUntil([&] { return window.history.getState() == ZebModalState::none; }, "the form dismissed");
    EXPECT_FALSE(window.viewer.isVisible());
}

}  // namespace modal_state_tests
