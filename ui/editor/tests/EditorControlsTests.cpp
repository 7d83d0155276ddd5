/*
 * Opens the editor window on a real processor and checks how its controls follow the parameters,
 * the plug-in state and the preferences. Most tests change the processor's side, call tick() to
 * let the window catch up, and then read the controls. Availability and hiding need a published
 * status before the tick, and the MIDI map needs its signal. What is set before the window opens
 * has to show at once, without a tick. Some tests go the other way and check what the window
 * writes back to the parameters or the state.
 */
#include "ui/editor/tests/EditorTestSupport.h"

#include "product/ParameterMapping.h"

#include <vector>

namespace editor_controls_tests {

namespace
{
using EditorControls = EditorTest;

// Keeps the order of the panel's children, which is what the focus order is compared with.
// Children that are not parameter controls are skipped by the cast.
std::vector<unsigned> parametersOn(const juce::ZebMetaComponent& panel)
{
    std::vector<unsigned> indices;
    for (const auto& child : panel.children)
        if (const auto* control = dynamic_cast<const juce::ZebControl*>(child.get()))
            indices.push_back(control->getParameterIndex());
    return indices;
}

// The result is in ascending parameter order, because the window's list holds control i at
// position i, as the first test checks. The expected lists below rely on that.
std::vector<unsigned> inactiveControls(const juce::ZebAudioProcessorEditor& window)
{
    std::vector<unsigned> inactive;
    for (const auto& control : window.getControls())
        if (control->isInactive())
            inactive.push_back(control->getParameterIndex());
    return inactive;
}

TEST_F(EditorControls, OneControlPerParameterOnItsPanelInFocusOrder)
{
    juce::ZebAudioProcessorEditor& window = open();
    // Stops the test if the number is wrong, before the controls are used by index.
    ASSERT_EQ(window.getControls().size(), 24u);
    for (unsigned i = 0; i < 24; ++i)
        EXPECT_EQ(control(i).getParameterIndex(), i);

    // The table's focus rows (displayPosition) of the main panel's parameters: 1 0, 2 1, 3 2,
    // 4 3, 9 4, 5 5, 6 6, 7 7, 8 8, 10 9, 16 10.
    EXPECT_EQ(parametersOn(window.getMainPanel()), (std::vector<unsigned>{1, 2, 3, 4, 9, 5, 6, 7, 8, 10, 16}));
    EXPECT_EQ(parametersOn(window.getStripPanel()), (std::vector<unsigned>{0}));
    // The order is not numeric: 20 and 21 come between 13 and 14. With 11 controls on the main
    // panel, 1 on the strip and 12 here, the 24 are accounted for and the bottom panel has none.
    EXPECT_EQ(parametersOn(window.getAdvancedPanel()),
              (std::vector<unsigned>{11, 12, 13, 20, 21, 14, 15, 17, 18, 19, 22, 23}));
    EXPECT_TRUE(parametersOn(window.getBottomPanel()).empty());

    // The bounds are relative to the panel, not to the window. Parameter 0 is at x = 463 on the
    // canvas and so at 463 - 458 = 5 on the strip.
    struct Case
    {
        unsigned index;
        juce::Component* panel;
        juce::Rectangle<int> bounds;
    };
    // Canvas rectangles of the parameter table less the panel origins: main (0, 0), strip (458, 0),
    // advanced (520, 0).
    const Case cases[] = {
        {1, &window.getMainPanel(), {0, 36, 60, 129}},       {9, &window.getMainPanel(), {120, 250, 250, 80}},
        {16, &window.getMainPanel(), {370, 270, 88, 60}},    {0, &window.getStripPanel(), {5, 197, 52, 52}},
        {11, &window.getAdvancedPanel(), {0, 0, 216, 72}},   {17, &window.getAdvancedPanel(), {0, 288, 108, 72}},
        {22, &window.getAdvancedPanel(), {78, 360, 42, 21}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(control(c.index).getParentComponent(), c.panel) << "parameter " << c.index;
        EXPECT_EQ(control(c.index).getBounds(), c.bounds) << "parameter " << c.index;
        EXPECT_TRUE(control(c.index).isVisible()) << "parameter " << c.index;
    }
    // Main and strip make the basic width, 458 + 62 = 520, and the advanced panel adds 216 for
    // 736. The bottom panel ends at 360 + 22 = 382, the full height.
    EXPECT_EQ(window.getMainPanel().getBounds(), juce::Rectangle<int>(0, 0, 458, 330));
    EXPECT_EQ(window.getStripPanel().getBounds(), juce::Rectangle<int>(458, 0, 62, 382));
    EXPECT_EQ(window.getAdvancedPanel().getBounds(), juce::Rectangle<int>(520, 0, 216, 382));
    EXPECT_EQ(window.getBottomPanel().getBounds(), juce::Rectangle<int>(0, 360, 458, 22));
}

// The values are set before the window exists and no tick follows, so the controls must read them
// while they are being made.
TEST_F(EditorControls, ControlsStartAtTheParametersValues)
{
    setPlain(1, 25.0f);
    setPlain(17, 1.0f);
    open();
    EXPECT_FLOAT_EQ(control(1).getDisplayedValue(), normalisedValueFromPlain(1, 25.0f));
    EXPECT_FLOAT_EQ(control(17).getDisplayedValue(), 1.0f);
}

TEST_F(EditorControls, MasterOffMakesEveryOtherControlInactiveAndClearsOnlyItsOwnReason)
{
    juce::ZebAudioProcessorEditor& window = open();
    // Parameter 8 at 0 would make 16 inactive, so it is switched on first to start from a window
    // without inactive controls.
    setPlain(8, 1.0f);
    setPlain(0, 1.0f);
    tick();
    ASSERT_TRUE(inactiveControls(window).empty());

    setPlain(0, 0.0f);
    tick();
    std::vector<unsigned> allButMaster;
    for (unsigned i = 1; i < 24; ++i)
        allButMaster.push_back(i);
    EXPECT_EQ(inactiveControls(window), allButMaster);

    // Parameter 8 at 0 disables 16 too; master on again leaves that reason.
    setPlain(8, 0.0f);
    // At this point 16 is inactive for two reasons, the master and parameter 8. Switching the
    // master on may remove just the first.
    tick();
    setPlain(0, 1.0f);
    tick();
    EXPECT_EQ(inactiveControls(window), (std::vector<unsigned>{16}));
    setPlain(8, 1.0f);
    tick();
    EXPECT_TRUE(inactiveControls(window).empty());
}

TEST_F(EditorControls, AControlFollowsItsParametersAvailabilityWithItsOwnReason)
{
    juce::ZebAudioProcessorEditor& window = open();
    setPlain(8, 0.0f);
    // Each status in this test has another sample rate than the one before, so that every
    // publication is a change.
    publishStatus(48000.0);
    tick();
    EXPECT_TRUE(control(5).isEnabled());
    // Parameter 8 off disables 16; the availability of 5 adds 5 alone.
    ASSERT_EQ(inactiveControls(window), (std::vector<unsigned>{16}));

    parameter(5).setEnabled(false);
    publishStatus(44100.0);
    tick();
    EXPECT_FALSE(control(5).isEnabled());
    // The reason's own mark is checked besides the enabled state, because a control can be
    // inactive for several reasons at once.
    EXPECT_TRUE(control(5).disabledBy[5].load());
    EXPECT_EQ(inactiveControls(window), (std::vector<unsigned>{5, 16}));

    parameter(5).setEnabled(true);
    publishStatus(48000.0);
    tick();
    EXPECT_TRUE(control(5).isEnabled());
    EXPECT_FALSE(control(5).disabledBy[5].load());
    EXPECT_EQ(inactiveControls(window), (std::vector<unsigned>{16}));
}

// The control's visibility and the window's set of hidden parameters are two results of one
// change, and they have to agree both when hiding and when showing again.
TEST_F(EditorControls, HiddenParametersHideTheirControlsAndReachTheLayouts)
{
    juce::ZebAudioProcessorEditor& window = open();
    parameter(12).setHidden(true);
    publishStatus(48000.0);
    tick();
    EXPECT_FALSE(control(12).isVisible());
    EXPECT_EQ(window.getHiddenParameters(), (std::set<int>{12}));

    parameter(12).setHidden(false);
    publishStatus(44100.0);
    tick();
    EXPECT_TRUE(control(12).isVisible());
    EXPECT_TRUE(window.getHiddenParameters().empty());
}

// The marks are stored before the window opens. Opening offers them to the controls, and the state
// is then corrected to what they accepted: 0 is dropped and 3 stays.
TEST_F(EditorControls, LockMarksThatAControlRefusesAreWrittenBackAsFalse)
{
    std::array<bool, parameterCount> stored{};
    stored[0] = true; // Master On/Off cannot be locked.
    stored[3] = true;
    processor->pluginState.setParameterLockStates(stored);
    open();
    std::array<bool, parameterCount> expected{};
    expected[3] = true;
    EXPECT_EQ(processor->pluginState.getParameterLockStates(), expected);
}

TEST_F(EditorControls, TheHeadsUpRowSetsParametersWithinTheParameterCount)
{
    juce::ZebAudioProcessorEditor& window = open();
    window.setParameterFromHud(1, 0.25f);
    EXPECT_FLOAT_EQ(parameter(1).getValue(), 0.25f);
    // The first index past the last parameter, then one far beyond. Nothing is compared
    // afterwards; the test passes if the calls return without touching a parameter that doesn't
    // exist.
    window.setParameterFromHud(24, 0.5f);
    window.setParameterFromHud(1000, 0.5f);
}

TEST_F(EditorControls, TheHeadsUpRowShowsItsParametersValue)
{
    // The row's one cell shows Safe Gain (17): column 0 "Off", column 1 "On".
    setPlain(17, 1.0f);
    juce::ZebAudioProcessorEditor& window = open();
    juce::ZebTextButton& cell = *window.getHudControl().buttons.at(0);
    EXPECT_EQ(cell.getSelectedIndex(), 1u);
    setPlain(17, 0.0f);
    tick();
    EXPECT_EQ(cell.getSelectedIndex(), 0u);
    // The first argument is the column, so 1 means "On". The parameter changes at once, while the
    // cell's own selection is read after the next tick.
    window.getHudControl().buttonClicked(1, cell.id);
    EXPECT_FLOAT_EQ(parameter(17).getValue(), 1.0f);
    tick();
    EXPECT_EQ(cell.getSelectedIndex(), 1u);
}

TEST_F(EditorControls, AChangeOnTheClosedAdvancedPaneFlashesItsButton)
{
    struct Case
    {
        bool paneOpen;
        unsigned index;
        float plain;
        bool flashes;
    };
    // Parameter 12 (Bass Freq, 250 Hz at the start) is on the advanced pane, 1 (Amount) on the main
    // panel.
    const Case cases[] = {
        {false, 12, 400.0f, true},
        {false, 1, 40.0f, false},
        {true, 12, 400.0f, false},
    };
    for (const Case& c : cases)
    {
        // Gives each row a new processor and window, so that neither the value 400 nor a running
        // flash carries over. The extra pair fits between the framework's own SetUp and TearDown.
        TearDown();
        SetUp();
        // On the desktop, so that the buttons' frame updates run.
        juce::ZebAudioProcessorEditor& window = show(true, c.paneOpen);
        // Refers to an animation inside this window's button and must not be used after the window
        // is gone, which is why it is taken anew for each row.
        SketchTransition& flash =
            window.getTaskButtons().items.at(0)->painter->animations[juce::ZebTextButton::pressFlash];
        // A new button starts it (at its end, before the first frame); a frame update and a
        // painted frame end that run.
        tick();
        flash.advance();
        // If the start-up run were still going, the check at the end could not tell it from a
        // flash caused by the change.
        ASSERT_FALSE(flash.running.load());
        setPlain(c.index, c.plain);
        tick();
        EXPECT_EQ(flash.running.load(), c.flashes)
            << "pane " << (c.paneOpen ? "open" : "closed") << ", parameter " << c.index;
    }
}

TEST_F(EditorControls, TheWindowsMidiMapFollowsThePluginState)
{
    const juce::ZebMidiMap first{{{juce::ZebMidiMessageType::controller, 7}, 3}};
    processor->pluginState.setMidiMap(first);
    juce::ZebAudioProcessorEditor& window = open();
    EXPECT_EQ(window.getMidiMap(), first);

    // Pitch bend has no controller or note number, and its key carries -1 in that place. The
    // second map shares no entry with the first, so a merge of the two would show.
    const juce::ZebMidiMap second{{{juce::ZebMidiMessageType::note, 60}, 5},
                                  {{juce::ZebMidiMessageType::pitchBend, -1}, 9}};
    processor->pluginState.setMidiMap(second);
    // The window works on its own copy, which a change of the state alone does not reach. It is
    // read again when the signal is emitted.
    EXPECT_EQ(window.getMidiMap(), first);
    processor->midiMapChanged.emit();
    EXPECT_EQ(window.getMidiMap(), second);
}

TEST_F(EditorControls, TheAdvancedPaneStartsAsTheStateOrElseThePreferenceSays)
{
    // An empty stored value means that the state has no opinion, and the preference decides. A
    // stored value wins, which the last two rows show by pairing it with the opposite preference.
    struct Case
    {
        std::optional<bool> stored;
        juce::ZebUserPrefs::AlwaysOpenAdvPane preference;
        int width;
    };
    using Pane = juce::ZebUserPrefs::AlwaysOpenAdvPane;
    const Case cases[] = {
        {std::nullopt, Pane::ClosedInNewInstances, 520},
        {std::nullopt, Pane::OpenInNewInstances, 736},
        {true, Pane::ClosedInNewInstances, 736},
        {false, Pane::OpenInNewInstances, 520},
    };
    for (const Case& c : cases)
    {
        {
            // Written before the fixture is restarted and read by the new window, so it relies on
            // stored preferences surviving the restart. The scale is fixed at 100 because the
            // widths are absolute: 520 closed, 520 + 216 = 736 open.
            juce::ZebUserPrefs preferences;
            preferences.alwaysOpenAdvPane.set(c.preference);
            preferences.uiScale.set(100);
        }
        TearDown();
        SetUp();
        if (c.stored)
            processor->pluginState.setAdvancedPaneOpen(*c.stored);
        juce::ZebAudioProcessorEditor& window = open();
        EXPECT_EQ(window.getWidth(), c.width);
        EXPECT_EQ(window.getHeight(), 382);
        EXPECT_EQ(window.getAdvancedPanel().isVisible(), c.width == 736);
        // Opening also records the outcome in the state, even in the rows where nothing was
        // stored, so the next window would no longer ask the preference.
        EXPECT_EQ(processor->pluginState.getAdvancedPaneOpen(), std::optional<bool>(c.width == 736));
    }
    // Because stored preferences survive a restart of the fixture, the value left by the last row
    // is replaced before the test ends.
    juce::ZebUserPrefs preferences;
    preferences.alwaysOpenAdvPane.set(Pane::ClosedInNewInstances);
}
} // namespace

}  // namespace editor_controls_tests
