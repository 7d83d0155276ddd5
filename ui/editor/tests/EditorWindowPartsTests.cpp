// The window's own parts: the advanced pane and the window sizes, the toolbars fed from the
// preset store and the undo history, keyboard focus with its ring and MIDI-learn target, which stay
// while another window has the focus.

#include "testing/Deadlines.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/tests/EditorTestSupport.h"

#include "ui/foundation/tests/support/TestImages.h"
#include "ui/foundation/tests/support/XServerInput.h"

#include <memory>
#include <string>

namespace editor_window_parts_tests
{

namespace
{
class EditorParts : public EditorTest
{
protected:
    // The window at a window size with the pane as the plug-in state says.
    juce::ZebAudioProcessorEditor& openWith(int percent, bool paneOpen)
    {
        {
            juce::ZebUserPrefs preferences;
            preferences.uiScale.set(percent);
        }
        processor->pluginState.setAdvancedPaneOpen(paneOpen);
        return open();
    }

    // On the desktop, where keyboard focus can be had, holding the X server's input focus: juce
    // hears of that from the server, and the window then takes the keyboard focus from whichever
    // of its controls has it, so the controls are given the focus only after juce has heard.
    juce::ZebAudioProcessorEditor& showWith(int percent, bool paneOpen)
    {
        juce::ZebAudioProcessorEditor& window = openWith(percent, paneOpen);
        window.addToDesktop(0);
        window.setVisible(true);
        runMessagesUntil([&window] { return window.isShowing(); }, "the window to show", testDeadline);
        XServerInput().focus(window);
        return window;
    }

    void focus(juce::Component& component)
    {
        runMessagesUntil(
            [&component] {
                component.grabKeyboardFocus();
                wakeMessageLoop();
                return component.hasKeyboardFocus(false);
            },
            "the keyboard focus", testDeadline);
    }

    void awaitLearnTarget(int target)
    {
        runMessagesUntil(
            [this, target] {
                wakeMessageLoop();
                return processor->midiLearnTarget.load() == target &&
                       editor->getSketchHost().focusedControl.value.load() == target;
            },
            "MIDI-learn target " + std::to_string(target), testDeadline);
    }

    unsigned paneButtonState() const { return editor->getTaskButtons().items.at(advancedPaneTask)->getSelectedIndex(); }
};

TEST_F(EditorParts, ThePaneSetsTheWindowsSizeAndIsStoredInThePluginState)
{
    struct Case
    {
        int percent;
        bool startOpen;
        juce::Rectangle<int> openSize, closedSize;
    };
    const Case cases[] = {
        {100, true, {736, 382}, {520, 382}},
        {200, false, {1472, 764}, {1040, 764}},
        {80, true, {588, 305}, {416, 305}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        juce::ZebAudioProcessorEditor& window = openWith(c.percent, c.startOpen);
        EXPECT_EQ(window.isAdvancedPaneOpen(), c.startOpen);
        EXPECT_EQ(window.getLocalBounds().withZeroOrigin(), c.startOpen ? c.openSize : c.closedSize);
        EXPECT_EQ(paneButtonState(), c.startOpen ? 1u : 0u);

        window.setAdvancedPaneOpen(!c.startOpen, false);
        EXPECT_EQ(window.isAdvancedPaneOpen(), !c.startOpen);
        EXPECT_EQ(window.getLocalBounds(), c.startOpen ? c.closedSize : c.openSize);
        EXPECT_EQ(processor->pluginState.getAdvancedPaneOpen(), std::optional<bool>(!c.startOpen));
        EXPECT_EQ(window.getAdvancedPanel().isVisible(), !c.startOpen);
        // The content keeps its design size and is scaled by the zoom.
        EXPECT_EQ(window.getRootPanel().getWidth(), !c.startOpen ? 736 : 520);
        EXPECT_FLOAT_EQ(window.getZoom(), static_cast<float>(window.getWidth()) / window.getRootPanel().getWidth());
        EXPECT_TRUE(window.getRootPanel().getTransform() == juce::AffineTransform::scale(window.getZoom()));

        // Again the same way: nothing, unless forced.
        processor->pluginState.setAdvancedPaneOpen(c.startOpen);
        window.setAdvancedPaneOpen(!c.startOpen, false);
        EXPECT_EQ(processor->pluginState.getAdvancedPaneOpen(), std::optional<bool>(c.startOpen));
        window.setAdvancedPaneOpen(!c.startOpen, true);
        EXPECT_EQ(processor->pluginState.getAdvancedPaneOpen(), std::optional<bool>(!c.startOpen));
        close();
    }
}

TEST_F(EditorParts, AChangeOnTheClosedPaneFlashesItsButton)
{
    struct Case
    {
        bool paneOpen;
        unsigned index;
        float plain;
        bool flashes;
    };
    // Parameter 12 (bass frequency) is on the advanced pane, 1 (amount) on the main panel.
    const Case cases[] = {{false, 12, 500, true}, {false, 1, 50, false}, {true, 12, 500, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.paneOpen << " " << c.index);
        juce::ZebAudioProcessorEditor& window = openWith(100, c.paneOpen);
        SketchTransition& flash =
            window.getTaskButtons().items.at(advancedPaneTask)->painter->animations[juce::ZebTextButton::pressFlash];
        // The flash every button starts with runs out over its painted frames.
        for (int frame = 0; frame < 100 && flash.running.load(); ++frame)
            flash.advance();
        ASSERT_FALSE(flash.running.load());
        tick();
        EXPECT_FALSE(flash.running.load()) << "no change, no flash";
        setPlain(c.index, c.plain);
        tick();
        EXPECT_EQ(flash.running.load(), c.flashes);
        close();
    }
}

TEST_F(EditorParts, TheWindowSizeItemsOfferTheStepsAroundTheSize)
{
    struct Case
    {
        int percent;
        unsigned larger, smaller;
        const char *largerTip, *smallerTip;
    };
    const Case cases[] = {{100, 1, 1, "Zoom: 1.2x", "Zoom: 0.8x"}, {200, 0, 1, "Zoom: 2.0x", "Zoom: 1.4x"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        juce::ZebAudioProcessorEditor& window = openWith(c.percent, false);
        const juce::ZebBannerToolbar& banner = window.getBannerToolbar();
        EXPECT_EQ(banner.items.at(zoomInTask)->getSelectedIndex(), c.larger);
        EXPECT_EQ(banner.items.at(zoomOutTask)->getSelectedIndex(), c.smaller);
        EXPECT_EQ(banner.items.at(zoomInTask)->getTooltipText(), juce::String(c.largerTip));
        EXPECT_EQ(banner.items.at(zoomOutTask)->getTooltipText(), juce::String(c.smallerTip));
        close();
    }
    // A factor beyond the allowed widths is clamped to them.
    juce::ZebAudioProcessorEditor& window = openWith(100, false);
    EXPECT_TRUE(window.setWindowScale(false, 10.0f));
    EXPECT_EQ(window.getWidth(), 2000);
    EXPECT_TRUE(window.setWindowScale(true, 0.0f));
    EXPECT_EQ(window.getWidth(), 100);
}

TEST_F(EditorParts, TheHostsScaleFactorIsTakenOncePerChange)
{
    juce::ZebAudioProcessorEditor& window = openWith(100, false);
    EXPECT_FLOAT_EQ(window.getHostScaleFactor(), 1.0f);
    window.setScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(window.getHostScaleFactor(), 1.5f);
    EXPECT_TRUE(window.getTransform() == juce::AffineTransform::scale(1.5f));
    window.setScaleFactor(1.0f);
    EXPECT_FLOAT_EQ(window.getHostScaleFactor(), 1.0f);
}

TEST_F(EditorParts, TheMainToolbarFollowsThePresetStoreAndTheUndoHistory)
{
    processor->parameterManager.switchAB({}, false);
    juce::ZebAudioProcessorEditor& window = openWith(100, false);
    juce::ZebMainToolbar& toolbar = window.getMainToolbar();
    // B is active.
    EXPECT_EQ(toolbar.items.at(selectATask)->getSelectedIndex(), 0u);
    EXPECT_EQ(toolbar.items.at(selectBTask)->getSelectedIndex(), 1u);
    ASSERT_NE(toolbar.items.at(presetNameTask)->getButtonData(0), nullptr);
    EXPECT_NE(toolbar.items.at(presetNameTask)->getButtonData(0)->paragraph, nullptr);

    // Nothing to undo until a parameter changes inside a gesture.
    EXPECT_EQ(toolbar.items.at(undoTask)->getSelectedIndex(), 0u);
    juce::ZebAudioParameter& amount = parameter(1);
    amount.beginGesture(juce::ZebAudioParameter::pointerGesture);
    amount.setValueNotifyingHost(amount.getValue() > 0.5f ? 0.1f : 0.9f);
    amount.endGesture(juce::ZebAudioParameter::pointerGesture);
    ASSERT_TRUE(processor->undoManager.canUndo());
    EXPECT_EQ(toolbar.items.at(undoTask)->getSelectedIndex(), 1u);
    processor->undoManager.undo();
    EXPECT_EQ(toolbar.items.at(undoTask)->getSelectedIndex(), 0u);
    EXPECT_EQ(toolbar.items.at(redoTask)->getSelectedIndex(), 1u);
}

TEST_F(EditorParts, FocusMovesByRowsSetsTheLearnTargetAndGetsARing)
{
    juce::ZebAudioProcessorEditor& window = showWith(100, false);
    // Parameter 0 is on row 11; with the pane closed rows 12 to 23 are passed over.
    focus(control(0));
    // Desktop tells its focus listeners asynchronously.
    awaitLearnTarget(0);
    control(0).moveKeyboardFocusToSibling(true);
    runMessagesUntil([this] { return control(1).hasKeyboardFocus(false); }, "parameter 1's focus", testDeadline);
    awaitLearnTarget(1);

    // The tick places the ring overlay 8 pixels around the focused control.
    tick();
    const juce::Rectangle<int> ring = window.getFocusRingOverlay().getBounds();
    const juce::Rectangle<int> focused = window.getRootPanel().getLocalArea(&control(1), control(1).getLocalBounds());
    EXPECT_EQ(ring, focused.expanded(8));

    // The window background: no control, no target.
    window.setWantsKeyboardFocus(true);
    focus(window);
    awaitLearnTarget(-1);
}

TEST_F(EditorParts, TheTargetAndItsRingStayWhileAnotherWindowHasTheFocus)
{
    juce::ZebAudioProcessorEditor& window = showWith(100, false);
    focus(control(1));
    awaitLearnTarget(1);

    // As when the user turns to a MIDI keyboard's window after picking the control.
    juce::Component other;
    other.setSize(50, 50);
    other.setWantsKeyboardFocus(true);
    other.addToDesktop(0);
    other.setVisible(true);
    focus(other);
    // Desktop tells its focus listeners asynchronously, before a message posted after the change.
    bool delivered = false;
    juce::MessageManager::callAsync([&delivered] { delivered = true; });
    runMessagesUntil([&delivered] { return delivered; }, "the focus listeners", std::chrono::seconds(2));
    EXPECT_EQ(processor->midiLearnTarget.load(), 1);
    tick();
    const juce::Rectangle<int> focused = window.getRootPanel().getLocalArea(&control(1), control(1).getLocalBounds());
    EXPECT_EQ(window.getFocusRingOverlay().getBounds(), focused.expanded(8));
}

TEST_F(EditorParts, ClosingThePaneTakesTheFocusOffAnAdvancedControl)
{
    juce::ZebAudioProcessorEditor& window = showWith(100, true);
    window.setWantsKeyboardFocus(true);
    focus(control(11));
    window.setAdvancedPaneOpen(false, false);
    runMessagesUntil([this] { return !control(11).hasKeyboardFocus(false); }, "the focus to leave", testDeadline);
    EXPECT_TRUE(window.hasKeyboardFocus(false));
}
} // namespace

} // namespace editor_window_parts_tests
