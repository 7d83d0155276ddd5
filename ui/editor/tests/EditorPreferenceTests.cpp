// The Preferences and Language menus' choices: what each stores in the preferences and hands to
// the controls, the panels' backdrops, the look-and-feel, the toolbars and the visualisations.

#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/editor/ZebMenuIds.h"
#include "ui/editor/tests/EditorTestSupport.h"
#include "ui/foundation/ZebLookAndFeel.h"

#include <functional>
#include <set>

namespace editor_preference_tests {

namespace
{
using Prefs = juce::ZebUserPrefs;

// Chooses menu entries by id and checks that the choice is stored and reaches the parts of the
// window that depend on it. choose() calls the menu handler directly; the tests then read the
// window's preferences, a fresh Prefs object for the stored value, and the data handed to the
// controls, layouts and sketch host. posted() consumes what it reads, so a later check needs a new
// choice first. Preferences are shared between tests, which is why TearDown puts those changed
// here back to their defaults.
class EditorPreferences : public EditorTest
{
protected:
    void TearDown() override
    {
        // The base class finishes with the window first, so the resets below are not choices made
        // in a window under test. GoogleTest runs TearDown after a failed test as well, so a
        // failure does not leak its preferences into the next one.
        EditorTest::TearDown();
        // The preferences outlive the window: the next test of the program starts from the defaults.
        Prefs preferences;
        resetToDefault(preferences.darkMode);
        resetToDefault(preferences.language);
        resetToDefault(preferences.granularity);
        resetToDefault(preferences.doubleClickKeyEntry);
        resetToDefault(preferences.metering);
        resetToDefault(preferences.scrolling);
        resetToDefault(preferences.tooltips);
        resetToDefault(preferences.hoverMarkers);
        resetToDefault(preferences.alwaysOpenAdvPane);
        resetToDefault(preferences.gpuAcceleration);
    }

    // A template because the preferences hold different value types, each with its own default.
    template <typename Pref>
    static void resetToDefault(Pref& preference)
    {
        preference.set(preference.defaultValue());
    }

    // Skips the popup itself: the handler gets the id, the window and a default third argument,
    // since these entries need no target from a context menu.
    void choose(int id) { juce::ZebAudioProcessorEditor::menuItemChosen(id, editor.get(), {}); }

    // The value last handed to the visualisations, which must be marked as new; it is taken.
    template <typename T>
    static T posted(PendingValue<T>& pending)
    {
        // Starts from a zero value so that a failed take still returns something defined. The
        // failure is recorded and the test goes on.
        T value{};
        EXPECT_TRUE(pending.take(value));
        return value;
    }

    // What the backdrop of each panel was last handed.
    const juce::ZebLayoutComponent::Data& layoutData(bool advanced)
    {
        // A null result means there is no data to read. The reference returned below points into
        // the mover's data, so the tests use it at once instead of keeping it.
        const auto* data = editor->getLayout(advanced).dataMover.take();
        if (data == nullptr)
            throw std::runtime_error("nothing published to the layout");
        // An exception is used because GoogleTest's fatal assertions work only in functions
        // returning void. It ends the test before a null pointer is read.
        return *data;
    }
};

// A child that hears look-and-feel changes sent through the window.
struct LookAndFeelListener : juce::Component
{
    // juce passes a look-and-feel change down to child components, so a rising count shows that
    // the window sent one.
    void lookAndFeelChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(EditorPreferences, DarkModeSetsTheThemeOfEveryPart)
{
    open();
    LookAndFeelListener listener;
    // Added without being made visible, which is enough to be told of changes. The listener is a
    // local, and juce takes a component out of its parent when it is destroyed, so the window is
    // not left with a dangling child.
    editor->addChildComponent(listener);
    auto& lookAndFeel = dynamic_cast<juce::ZebLookAndFeel&>(editor->getLookAndFeel());
    // Auto follows the desktop as juce reads it.
    const int desktopTheme = juce::Desktop::getInstance().isDarkModeActive() ? 1 : 0;
    struct Case
    {
        int id;
        Prefs::DarkMode mode;
        int theme;
    };
    // On a light desktop the expected themes are 1, 0, 0 and on a dark one 1, 1, 0. Either way
    // both themes occur, which the palette count after the loop relies on.
    const Case cases[] = {
        {352, Prefs::DarkMode::On, 1}, {380, Prefs::DarkMode::Auto, desktopTheme}, {325, Prefs::DarkMode::Off, 0}};
    std::set<juce::ZebColorPalette::Pairs> palettes;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        const int changesBefore = listener.changes;
        choose(c.id);
        EXPECT_EQ(editor->getPreferences().darkMode.value, c.mode);
        // A newly made Prefs shows the stored value, while the check before it shows the window's
        // own copy. Both must agree after a choice.
        EXPECT_EQ(Prefs().darkMode.value, c.mode);
        EXPECT_EQ(editor->theme(), c.theme);
        EXPECT_EQ(posted(editor->getSketchHost().theme), c.theme);
        EXPECT_EQ(layoutData(false).theme, c.theme);
        EXPECT_EQ(layoutData(true).theme, c.theme);
        EXPECT_EQ(lookAndFeel.theme.load(), c.theme);
        // The count must rise on every choice, even when the theme number stays the same, as from
        // Auto to Off on a light desktop.
        EXPECT_GT(listener.changes, changesBefore);
        for (const auto& control : editor->getControls())
            EXPECT_EQ(control->getPainter().dataMover.staging.theme, c.theme) << control->getParameterIndex();
        // The set keeps equal palettes once, so three choices must leave exactly two entries.
        palettes.insert(lookAndFeel.palette.toPairs());
    }
    // The dark and the light theme have their own colours.
    EXPECT_EQ(palettes.size(), 2u);
}

TEST_F(EditorPreferences, ALanguageReachesTheControlsTheBackdropsAndTheHeadsUpRow)
{
    open();
    // Each language differs from the one before it, and English comes last. The comparison of the
    // heads-up data needs such a change on every pass.
    for (const auto language : {ZebLanguage::French, ZebLanguage::Arabic, ZebLanguage::English})
    {
        SCOPED_TRACE(language);
        // Taken as a copy before the choice, so that it still holds the old language's data when
        // it is compared below.
        const auto hudDataBefore = editor->getHudControl().buttons.at(0)->getButtonData(0);
        choose(juce::menuItemId(23, language));
        EXPECT_EQ(editor->getPreferences().language.value, language);
        EXPECT_EQ(Prefs().language.value, language);
        EXPECT_EQ(editor->languageIndex(), language);
        EXPECT_EQ(posted(editor->getSketchHost().language), language);
        EXPECT_EQ(layoutData(false).language, language);
        EXPECT_EQ(layoutData(true).language, language);
        EXPECT_NE(editor->getHudControl().buttons.at(0)->getButtonData(0), hudDataBefore);
        for (const auto& control : editor->getControls())
            EXPECT_EQ(control->getPainter().dataMover.staging.language, language) << control->getParameterIndex();
    }
}

TEST_F(EditorPreferences, GranularityMakesEveryControlCoarseOrStandard)
{
    open();
    // Going to Coarse and back to Standard shows that the controls follow in both directions, not
    // just that the flag can be set.
    for (const auto granularity : {Prefs::Granularity::Coarse, Prefs::Granularity::Standard})
    {
        const bool coarse = granularity == Prefs::Granularity::Coarse;
        SCOPED_TRACE(coarse);
        choose(coarse ? 154 : 136);
        EXPECT_EQ(editor->getPreferences().granularity.value, granularity);
        EXPECT_EQ(Prefs().granularity.value, granularity);
        EXPECT_EQ(posted(editor->getSketchHost().granularity), coarse ? 1 : 0);
        for (const auto& control : editor->getControls())
            EXPECT_EQ(control->coarseByDefault.load(), coarse) << control->getParameterIndex();
    }
}

TEST_F(EditorPreferences, DoubleClickEntryTakesTheFocusAwayAndClicksNoLongerFocus)
{
    show(true);
    // juce gives keyboard focus only to a component that is showing, so this test uses show()
    // where others only open the window.
    control(1).grabKeyboardFocus();
    // Fatal, because the later check that the focus has left the window would prove nothing if it
    // had never been there.
    ASSERT_TRUE(control(1).hasKeyboardFocus(false));
    ZebSketchPublic& sketchHost = editor->getSketchHost();
    // The flag is true for single-click entry. The sketch host and the window itself must follow
    // the same rule as the controls.
    const auto expectClickFocus = [&](bool grabs) {
        for (const auto& control : editor->getControls())
        {
            EXPECT_EQ(control->keyEntryMode,
                      grabs ? juce::ZebControl::KeyEntryMode::singleClick : juce::ZebControl::KeyEntryMode::doubleClick)
                << control->getParameterIndex();
            EXPECT_EQ(control->getMouseClickGrabsKeyboardFocus(), grabs) << control->getParameterIndex();
        }
        EXPECT_EQ(sketchHost.getMouseClickGrabsKeyboardFocus(), grabs);
        EXPECT_EQ(editor->getWantsKeyboardFocus(), grabs);
    };

    choose(92);
    EXPECT_EQ(editor->getPreferences().doubleClickKeyEntry.value, Prefs::DoubleClickKeyEntry::DoubleClick);
    EXPECT_EQ(Prefs().doubleClickKeyEntry.value, Prefs::DoubleClickKeyEntry::DoubleClick);
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    // No focus at all passes, and so does focus in some other window. The window is compared
    // separately because isParentOf does not count a component as its own parent.
    EXPECT_FALSE(focused != nullptr && (focused == editor.get() || editor->isParentOf(focused)));
    EXPECT_EQ(posted(sketchHost.keyEntryMode), 1);
    expectClickFocus(false);

    choose(78);
    EXPECT_EQ(Prefs().doubleClickKeyEntry.value, Prefs::DoubleClickKeyEntry::SingleClick);
    EXPECT_EQ(posted(sketchHost.keyEntryMode), 0);
    expectClickFocus(true);

    // Back to single clicks while learning: the HQ Mode switch, which is never learned, still
    // takes no focus from a click.
    editor->toggleMidiLearn();
    // Double click turns click focus off for the controls, and the way back turns it on again.
    // That second step must not simply enable it everywhere, or control 19 would become clickable
    // into focus while learning.
    choose(92);
    choose(78);
    EXPECT_FALSE(control(19).getMouseClickGrabsKeyboardFocus());
    EXPECT_TRUE(control(1).getMouseClickGrabsKeyboardFocus());
}

// The on/off preferences: a choice flips the stored value, and the window follows it at once.
TEST_F(EditorPreferences, EachToggleFlipsItsPreferenceAndWhatFollowsIt)
{
    open();
    // The control kinds that take the mouse wheel: sliders, number boxes and wide arrow selectors.
    const std::set<ParameterControlKind> wheelKinds{ParameterControlKind::slider, ParameterControlKind::numberBox,
                                                    ParameterControlKind::wideArrowSelector};
    // Adds the parameter index to the trace, so that a failure inside a shared check names the
    // control it came from.
    const auto everyControl = [this](const std::function<void(const juce::ZebControl&)>& expect) {
        for (const auto& control : editor->getControls())
        {
            SCOPED_TRACE(control->getParameterIndex());
            expect(*control);
        }
    };
    struct Toggle
    {
        int id;
        // The preferences have different types; reading them as integers lets one table and one
        // loop handle them all, with 1 meaning on.
        std::function<std::int32_t(const Prefs&)> stored;
        std::function<void(bool on)> follows;
    };
    const Toggle toggles[] = {
        {91, [](const Prefs& p) { return static_cast<std::int32_t>(p.metering.value); },
         [&](bool on) { EXPECT_EQ(posted(editor->getSketchHost().metering), on); }},
        {105, [](const Prefs& p) { return static_cast<std::int32_t>(p.scrolling.value); },
         [&](bool on) {
             // Both conditions count: a control of another kind must stay without the wheel in
             // both passes, while a slider follows the preference.
             everyControl([&](const juce::ZebControl& control) {
                 EXPECT_EQ(control.wheelEnabled.load(), on && wheelKinds.contains(control.getSpec().controlKind));
             });
         }},
        {120, [](const Prefs& p) { return static_cast<std::int32_t>(p.tooltips.value); },
         [&](bool on) {
             everyControl([&](const juce::ZebControl& control) { EXPECT_EQ(control.tooltipsEnabled.load(), on); });
             for (const auto& cell : editor->getHudControl().buttons)
                 EXPECT_EQ(cell->tooltipEnabled, on);
             for (const auto* items :
                  {&editor->getMainToolbar().items, &editor->getTaskButtons().items, &editor->getBannerToolbar().items})
                 for (const auto& [id, item] : *items)
                     EXPECT_EQ(item->tooltipEnabled, on) << id;
             EXPECT_EQ(editor->getModalViewer().getDismissButton().tooltipEnabled, on);
         }},
        {153, [](const Prefs& p) { return static_cast<std::int32_t>(p.hoverMarkers.value); },
         [&](bool on) {
             everyControl([&](const juce::ZebControl& control) {
                 EXPECT_EQ(control.getPainter().dataMover.staging.hoverMarkers, on);
             });
         }},
    };
    for (const Toggle& toggle : toggles)
    {
        SCOPED_TRACE(toggle.id);
        // Read from the window instead of assumed, so the test does not depend on which default a
        // preference has.
        const bool before = toggle.stored(editor->getPreferences()) == 1;
        // The same id is chosen twice. A preference that starts on goes to off and back to on, so
        // both directions are checked and it ends where it began.
        for (const bool on : {!before, before})
        {
            choose(toggle.id);
            EXPECT_EQ(toggle.stored(editor->getPreferences()), on ? 1 : 0);
            EXPECT_EQ(toggle.stored(Prefs()), on ? 1 : 0);
            toggle.follows(on);
        }
    }
}

// The Advanced Pane and GPU choices apply to windows opened later: this one stays as it is.
TEST_F(EditorPreferences, PaneAndGPUChoicesOnlyStoreThePreference)
{
    // The pane must start closed, since the loop expects it to be closed after every choice,
    // including the one that stores 1 for always opening it.
    processor->pluginState.setAdvancedPaneOpen(false);
    open();
    // Width and acceleration are noted before the first choice and compared after each one, so a
    // change that a later choice undoes is still caught.
    const int width = editor->getWidth();
    const bool gpu = editor->getSketchHost().gpuEnabled;
    struct Case
    {
        int id;
        std::function<std::int32_t(const Prefs&)> stored;
        std::int32_t value;
    };
    const auto pane = [](const Prefs& p) { return static_cast<std::int32_t>(p.alwaysOpenAdvPane.value); };
    const auto acceleration = [](const Prefs& p) { return static_cast<std::int32_t>(p.gpuAcceleration.value); };
    // Each preference is taken through both values, so whatever it held at the start, at least one
    // of its two choices really changes it.
    const Case cases[] = {{79, pane, 1}, {66, pane, 0}, {406, acceleration, 0}, {436, acceleration, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        choose(c.id);
        EXPECT_EQ(c.stored(editor->getPreferences()), c.value);
        EXPECT_EQ(c.stored(Prefs()), c.value);
        EXPECT_FALSE(editor->isAdvancedPaneOpen());
        EXPECT_EQ(editor->getWidth(), width);
        EXPECT_EQ(editor->getSketchHost().gpuEnabled, gpu);
    }
}
} // namespace

}  // namespace editor_preference_tests
