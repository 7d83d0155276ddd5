// The indexed choice control: stepping by clicks in its zones and halves, by Return and the arrow
// keys, the menu of choices it opens and what the menu's result does (also when the value changes
// while the menu is open), the value tooltip and the focus ring's place.

#include "ui/controls/tests/ControlTestSupport.h"

#include "plugin/ZebParameterManager.h"
#include "plugin/ZebUndoManager.h"
#include "product/ParameterMapping.h"
#include "ui/controls/ZebIndexedControl.h"
#include "ui/foundation/ZebDrawableCustomComponent.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace indexed_control_tests {

namespace
{
using M = juce::ModifierKeys;
using Event = GestureRecorder::Event;
// Parameter indices: realism has three choices, mono and hqMode two each.
constexpr unsigned mono = 5, realism = 11, hqMode = 19;
constexpr int left = M::leftButtonModifier;

struct PopupLog : ZebSignals::Trackable
{
    void record(bool open) { opens.push_back(open); }
    std::vector<bool> opens;
};

// Drives one choice control the way the window would: pointer and key events go in, the parameter
// takes the result, and showParameterValue() brings it back to the control. Time stands still
// unless a test moves host.clock, so holds and menu delays are exact.
class ChoiceFixture : public ::testing::Test
{
protected:
    // A second call replaces the control, so references from an earlier call are then invalid. The
    // host's focus pointer is moved along with it, or it would still point at the destroyed
    // control.
    juce::ZebIndexedControl& make(unsigned index)
    {
        control = std::make_unique<juce::ZebIndexedControl>(host.parameter(index), index, host.environment());
        host.focused = control.get();
        return *control;
    }

    // Reads the parameter and not what the control shows, so a step counts only once it has
    // reached the parameter.
    float value() const { return host.parameter(control->getParameterIndex()).getPlainValue(); }

    // The window's part: the parameter changes from outside, the control shows it.
    void setFromOutside(float plain)
    {
        const unsigned index = control->getParameterIndex();
        host.parameter(index).setValueNotifyingHost(normalisedValueFromPlain(index, plain));
        // The control does not follow the parameter by itself here. If a menu is open, this is the
        // call during which the control shows it again with the new value.
        ControlHost::showParameterValue(*control, host.parameter(index));
    }

    void click(juce::Point<float> at)
    {
        // The button is held for the press and gone from the modifiers on release. Afterwards the
        // control is shown the parameter's value, so that the next click starts from the current
        // choice.
        control->mouseDown(host.mouse(*control, left, 1, at));
        control->mouseUp(host.mouse(*control, 0, 1, at));
        ControlHost::showParameterValue(*control, host.parameter(control->getParameterIndex()));
    }

    bool press(int code, std::int64_t holdMs = 0)
    {
        // The qualified names pick the key handler's own versions of these methods. Moving the
        // clock between press and release is what makes holdMs the length of the hold; the return
        // value tells only whether the press was taken.
        const bool taken = control->juce::ZebKeyHandler::keyPressed(host.key(code), control.get());
        host.clock += holdMs;
        control->juce::ZebKeyHandler::keyStateChanged(false, control.get());
        ControlHost::showParameterValue(*control, host.parameter(control->getParameterIndex()));
        return taken;
    }

    // Stands in for the user's answer to the menu at this position in the order of showing: 0 is a
    // dismissal, any other result the ID of the chosen item. at() throws if that menu was never
    // shown.
    void finishMenu(std::size_t menu, int result) { host.menus.at(menu).callback->modalStateFinished(result); }

    // Declared before the control so that it is destroyed after it: the control refers to the
    // host's parameters and environment.
    ControlHost host;
    std::unique_ptr<juce::ZebIndexedControl> control;
};
} // namespace

TEST_F(ChoiceFixture, TheArrowZonesOfTheRealismSelectorStepDownAndUpEachClickOneGesture)
{
    juce::ZebIndexedControl& selector = make(realism);
    // Value area 17..199 across a 216-wide control: the zones reach 12 into it.
    EXPECT_EQ(selector.getLeftZone(), juce::Rectangle<float>(0, 0, 29, 72));
    // The right zone starts at 199 - 12 = 187 and runs to the control's edge, 216 - 187 = 29 wide,
    // just as the left one is 17 + 12 = 29.
    EXPECT_EQ(selector.getRightZone(), juce::Rectangle<float>(187, 0, 29, 72));
    struct Case
    {
        // The clicks build on one another: x = 5 goes from 0 down to 2, 28 down to 1, 210 up to 2,
        // 188 up past the end to 0, and 200 up to 1. The points 28 and 188 lie just inside the
        // inner edges of the zones.
        float x;
        float expected;
    };
    // From choice 0: down wraps to the last.
    for (const Case c : std::vector<Case>{{5, 2}, {28, 1}, {210, 2}, {188, 0}, {200, 1}})
    {
        SCOPED_TRACE(c.x);
        host.recorder.events.clear();
        click({c.x, 30});
        EXPECT_EQ(value(), c.expected);
        EXPECT_EQ(host.recorder.count(Event::begin, realism), 1);
        EXPECT_EQ(host.recorder.openGestures(realism), 0);
    }
    EXPECT_TRUE(host.menus.empty());
}

TEST_F(ChoiceFixture, AClickOnTheLabelOpensAMenuOfEveryChoiceWithTheCurrentTicked)
{
    make(realism);
    setFromOutside(1);
    PopupLog log;
    control->popupSignal.connect(&PopupLog::record, &log);
    const std::vector<bool>& signals = log.opens;
    // Drops what the set-up recorded, so the empty list below shows that opening the menu sends
    // nothing to the parameter.
    host.recorder.events.clear();
    click({100, 30});
    EXPECT_EQ(value(), 1.0f);
    EXPECT_TRUE(host.recorder.events.empty());
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(control->getOpenMenus(), 1);
    EXPECT_TRUE(control->keysSuspended);
    EXPECT_EQ(signals, std::vector<bool>{true});

    const ControlHost::ShownMenu& shown = host.menus[0];
    std::vector<int> ids;
    std::vector<bool> ticks;
    for (juce::PopupMenu::MenuItemIterator it(shown.menu); it.next();)
    {
        ids.push_back(it.getItem().itemID);
        ticks.push_back(it.getItem().isTicked);
        EXPECT_TRUE(it.getItem().isEnabled);
    }
    // Item IDs are the choice plus one, because a popup menu reports 0 when it is dismissed.
    // Choice 1 is thus the item with ID 2, and the result 3 below selects choice 2.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shown.options.getStandardItemHeight(), 22);
    EXPECT_EQ(shown.options.getMaximumNumColumns(), 1);
    // The menu is at least as wide as the value area, 199 - 17 = 182.
    EXPECT_GE(shown.options.getMinimumWidth(), 182);
    EXPECT_EQ(shown.options.getInitiallySelectedItemId(), 2);
    EXPECT_EQ(shown.options.getTargetComponent(), control.get());

    host.clock += 1000;
    finishMenu(0, 3);
    EXPECT_EQ(value(), 2.0f);
    EXPECT_EQ(host.recorder.count(Event::begin, realism), 1);
    EXPECT_EQ(host.recorder.openGestures(realism), 0);
    EXPECT_EQ(control->getOpenMenus(), 0);
    EXPECT_FALSE(control->keysSuspended);
    EXPECT_EQ(signals, (std::vector<bool>{true, false}));
}

TEST_F(ChoiceFixture, AChoiceTheParameterRefusesIsShownDisabled)
{
    make(realism);
    // Excluded values are plain values. The refused choice keeps its place in the menu, so the IDs
    // of the others do not shift.
    host.parameter(realism).setExcludedValues({2.0f});
    control->showChoiceMenu();
    std::vector<bool> enabled;
    for (juce::PopupMenu::MenuItemIterator it(host.menus.at(0).menu); it.next();)
        enabled.push_back(it.getItem().isEnabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
}

TEST_F(ChoiceFixture, AMenuReplacedByAnOutsideChangeLeavesTheOutsideValueWithoutGestureOrUndoStep)
{
    ZebUndoManager undo;
    // Connects the undo history to the processor's parameters. Without it the history would stay
    // empty whatever the control did, and the canUndo() check below would prove nothing.
    ZebParameterManager manager(host.getProcessor(), undo);
    make(realism);
    setFromOutside(2);
    host.recorder.events.clear();

    click({100, 30}); // opens the menu
    host.clock += 100;
    setFromOutside(1); // automation while the menu is open: the menu is shown again
    ASSERT_EQ(host.menus.size(), 2u);
    // Both menus count as open, because the first has not yet reported its end. The count falls
    // with each report, and keys stay suspended until it reaches zero.
    EXPECT_EQ(control->getOpenMenus(), 2);
    host.clock += 10;
    finishMenu(0, 0); // the replaced menu reports its dismissal

    // The late result 0 belongs to the replaced menu. Taken as the user's answer it could reset or
    // restore a choice and so overwrite the value automation has just set.
    EXPECT_EQ(value(), 1.0f);
    EXPECT_EQ(host.recorder.count(Event::begin, realism), 0);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(control->getOpenMenus(), 1);
    EXPECT_TRUE(control->keysSuspended);

    // The new menu ticks the new value.
    std::vector<bool> ticks;
    for (juce::PopupMenu::MenuItemIterator it(host.menus[1].menu); it.next();)
        ticks.push_back(it.getItem().isTicked);
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false}));
    host.clock += 1000;
    finishMenu(1, 0);
    EXPECT_EQ(value(), 1.0f);
    EXPECT_EQ(control->getOpenMenus(), 0);
    EXPECT_FALSE(control->keysSuspended);
}

TEST_F(ChoiceFixture, DismissingAJustOpenedMenuResetsOnlyInSingleClickModeWithin500Ms)
{
    struct Case
    {
        juce::ZebControl::KeyEntryMode mode;
        std::int64_t after;
        float expected;
    };
    using Mode = juce::ZebControl::KeyEntryMode;
    // All three start from choice 2, so a reset to 0 is visible. Only the first qualifies: 600 ms
    // is past the limit, and in double-click mode even 300 ms does not reset.
    for (const Case c : std::vector<Case>{
             {Mode::singleClick, 300, 0.0f}, {Mode::singleClick, 600, 2.0f}, {Mode::doubleClick, 300, 2.0f}})
    {
        SCOPED_TRACE(c.after);
        // finishMenu(0, ...) must reach the menu of this round, not one left over from the round
        // before.
        host.menus.clear();
        make(realism).keyEntryMode = c.mode;
        setFromOutside(2);
        host.recorder.events.clear();
        click({100, 30});
        host.clock += c.after;
        finishMenu(0, 0);
        EXPECT_EQ(value(), c.expected);
        // A reset is a gesture of its own; a plain dismissal opens none.
        EXPECT_EQ(host.recorder.count(Event::begin, realism), c.expected == 2.0f ? 0 : 1);
        EXPECT_EQ(host.recorder.openGestures(realism), 0);
    }
}

TEST_F(ChoiceFixture, TwoChoiceButtonsStepUpOnTheRightHalfAndDownOnTheLeftBothToggling)
{
    make(mono); // value area 3..85: the halves meet at 44
    struct Case
    {
        float x;
        float expected;
    };
    // Starting from 0, each click flips the value, since stepping past either end of two choices
    // wraps round. The half that was hit therefore can't be told from the value; 45 and 44 check
    // that there is no dead spot where the halves meet.
    for (const Case c : std::vector<Case>{{45, 1}, {60, 0}, {44, 1}, {10, 0}})
    {
        SCOPED_TRACE(c.x);
        click({c.x, 15});
        EXPECT_EQ(value(), c.expected);
    }
    EXPECT_EQ(host.recorder.openGestures(mono), 0);

    // The small HQ switch without a box steps up wherever it is clicked.
    make(hqMode);
    // The points 2 and 28 are far apart across the switch, yet both flip it: 0 to 1, then back to
    // 0.
    click({2, 10});
    EXPECT_EQ(value(), 1.0f);
    click({28, 10});
    EXPECT_EQ(value(), 0.0f);
}

TEST_F(ChoiceFixture, ReturnTogglesASwitchAndOpensTheSelectorsMenuArrowsStepAndALongHoldFlashes)
{
    make(mono);
    takeStartedAnimations(*control);
    EXPECT_TRUE(press(juce::KeyPress::returnKey));
    EXPECT_EQ(value(), 1.0f);
    EXPECT_EQ(host.recorder.openGestures(mono), 0);
    EXPECT_TRUE(host.menus.empty());

    make(realism);
    setFromOutside(1);
    EXPECT_TRUE(press(juce::KeyPress::returnKey));
    EXPECT_EQ(host.menus.size(), 1u);
    // Closes the menu before the arrow keys are tried, as keys are suspended while one is open.
    // The choice stays at 1, where the steps below begin.
    finishMenu(0, 0);

    struct Case
    {
        int key;
        std::int64_t hold;
        float expected;
        bool flashOnRelease;
    };
    // Up and left go to the previous choice, down and right to the next: 1 to 0, then 1, 2 and
    // back to 1. Only the 300 ms hold flashes again on release; 100 ms is too short.
    for (const Case c : std::vector<Case>{{juce::KeyPress::upKey, 100, 0, false},
                                          {juce::KeyPress::downKey, 300, 1, true},
                                          {juce::KeyPress::rightKey, 0, 2, false},
                                          {juce::KeyPress::leftKey, 0, 1, false}})
    {
        SCOPED_TRACE(c.key);
        takeStartedAnimations(*control);
        ASSERT_TRUE(control->juce::ZebKeyHandler::keyPressed(host.key(c.key), control.get()));
        // The press itself starts a flash. Taking the started animations here clears it, so the
        // check after the release sees only a second one. The mask leaves other animations out of
        // account.
        EXPECT_EQ(takeStartedAnimations(*control) & (1u << juce::ZebControl::commitFlash),
                  1u << juce::ZebControl::commitFlash);
        host.clock += c.hold;
        control->juce::ZebKeyHandler::keyStateChanged(false, control.get());
        ControlHost::showParameterValue(*control, host.parameter(realism));
        EXPECT_EQ(value(), c.expected);
        EXPECT_EQ((takeStartedAnimations(*control) & (1u << juce::ZebControl::commitFlash)) != 0, c.flashOnRelease);
        EXPECT_EQ(host.recorder.openGestures(realism), 0);
    }
}

TEST_F(ChoiceFixture, TheTooltipNamesTheChoiceWhileThePointerIsOverTheValue)
{
    make(realism);
    setFromOutside(2);
    EXPECT_EQ(control->getStoredTooltip(), juce::String("Crossfeed Realism"));
    // The point lies in the value area, between the arrow zones. From here on the tooltip carries
    // the choice and must change with it even when the pointer does not move, as the outside
    // change below shows.
    control->mouseMove(host.mouse(*control, 0, 1, {100, 30}));
    EXPECT_TRUE(control->isHoveringValue());
    EXPECT_EQ(control->getStoredTooltip(), juce::String("Crossfeed Realism: Standard"));
    setFromOutside(0);
    EXPECT_EQ(control->getStoredTooltip(), juce::String("Crossfeed Realism: Hyperrealistic"));
    // Still over the control but below the value, so the tooltip goes back to the bare name.
    control->mouseMove(host.mouse(*control, 0, 1, {100, 60}));
    EXPECT_EQ(control->getStoredTooltip(), juce::String("Crossfeed Realism"));

    // The arrow zones under the pointer.
    control->mouseMove(host.mouse(*control, 0, 1, {20, 30}));
    // x = 20 is inside the left zone, which ends at 29; 190 below is inside the right one, which
    // starts at 187. Leaving the control clears the zone.
    EXPECT_EQ(control->getHoverZone(), juce::ZebIndexedControl::leftArrow);
    control->mouseMove(host.mouse(*control, 0, 1, {190, 30}));
    EXPECT_EQ(control->getHoverZone(), juce::ZebIndexedControl::rightArrow);
    control->mouseExit(host.mouse(*control, 0, 1, {300, 30}));
    EXPECT_EQ(control->getHoverZone(), juce::ZebIndexedControl::noZone);
}

TEST_F(ChoiceFixture, TheFocusRingSitsOnTheValueAreaWithTheOutsetOfTheBoxStyle)
{
    struct Case
    {
        unsigned index;
        float outset;
    };
    // Master: a circular button; HQ and Mono: less than 10 px taller than their value areas.
    for (const Case c : std::vector<Case>{{0, 0.0f}, {hqMode, 2.0f}, {mono, 2.0f}, {realism, 3.0f}})
    {
        SCOPED_TRACE(c.index);
        // The ring data is read from the control just made and is used only until the next round
        // replaces that control.
        const juce::ZebFocusRing::Data& ring = *make(c.index).focusRingData;
        const CanvasRect& area = parameterSpecs[c.index].valueArea;
        EXPECT_EQ(ring.outset, c.outset);
        EXPECT_TRUE(ring.ownRectangle);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((CanvasRect{ring.x, ring.y, ring.width, ring.height}), area);
        EXPECT_EQ(ring.cornerRadius, parameterSpecs[c.index].cornerRadius);
    }
}

TEST_F(ChoiceFixture, AChoicesDrawingFallsBackToEnglishAndDrawnMenuItemsTakeTheMenuTextColour)
{
    // Drawings are keyed by parameter index, then choice, then language. Only choice 2 of Realism
    // has any: green for English and yellow for French, so the colour tells which one was read.
    const nlohmann::json document = {
        {"param-string-translations",
         {{"11",
           {{"2", {{"en", {squareElement(0, 0, 4, 0xFF00FF00u)}}, {"fr", {squareElement(0, 0, 4, 0xFFFFFF00u)}}}}}}}}};
    // The description is given gzipped bytes by pointer and length; the named string keeps them
    // alive for the whole test.
    const std::string bytes = gzipped(document.dump());
    juce::ZevDrawingJSON description(bytes.data(), bytes.size());
    struct Case
    {
        std::int32_t language;
        std::uint32_t colour;
    };
    // English 0, Korean 1 (no drawing of its own), French 4.
    for (const Case c : std::vector<Case>{{0, 0xFF00FF00u}, {1, 0xFF00FF00u}, {4, 0xFFFFFF00u}})
    {
        SCOPED_TRACE(c.language);
        const juce::ZevDrawingList list = juce::ZebIndexedControl::readValueDrawing(description, realism, 2, c.language,
                                                                                    0);
        ASSERT_EQ(list.elements.size(), 1u);
        EXPECT_EQ(list.elements[0].fillColour, c.colour);
    }
    // Choice 1 has no entry at all, not even in English, and reading it gives an empty list
    // instead of an error.
    EXPECT_TRUE(juce::ZebIndexedControl::readValueDrawing(description, realism, 1, 0, 0).elements.empty());

    // The window's own description draws Realism's choices: the menu shows them in its text colour.
    make(realism);
    const std::uint32_t text = control->scaffold->getColour(0x3000005);
    // Builds the menu without showing it, so no callback is pending and no result has to be
    // delivered.
    const juce::PopupMenu menu = control->makeChoiceMenu(0);
    int drawn = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        auto* item = dynamic_cast<juce::ZebDrawableCustomComponent*>(it.getItem().customComponent.get());
        ASSERT_NE(item, nullptr);
        // Elements with a fill of 0 are skipped, as they carry no colour to replace. The counter
        // makes sure that at least one filled element was compared; otherwise the loop could pass
        // without checking anything.
        for (const juce::ZevDrawingElement& element : item->drawings[0].elements)
            if (element.fillColour != 0)
            {
                EXPECT_EQ(element.fillColour, text);
                ++drawn;
            }
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace indexed_control_tests
