// MIDI learn's target as the user picks it, driven through the X server: learning switched on from
// the MIDI Learn item's menu, a click on a control or Tab, then a controller message through the
// host's audio thread. The target shows as the control's ring, and the message is learned for it.
// Amount (parameter 1), Angle (2) and Bass (3) are on the main panel.

#include "plugin/ZebMidiMap.h"
#include "product/HudRow.h"
#include "product/ParameterIndex.h"
#include "product/ParameterRangeSpec.h"
#include "product/ParameterSpec.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/editor/ZebAudioProcessorEditor.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
void startLearning(ZebWindowCheckContext& check)
{
    chooseFromMenu(check, midiLearnItem, {"MIDI Learn\u2026"});
    check.waitUntil([&] { return check.editor().isMidiLearnOn(); }, "learn mode");
}

// The parameter that the controller's messages drive; -1 while it drives none.
int learnedFor(ZebWindowCheckContext& check, int controller)
{
    const juce::ZebMidiMap& map = check.editor().getMidiMap();
    const auto found = map.find({juce::ZebMidiMessageType::controller, controller});
    return found == map.end() ? -1 : found->second;
}

int learnTarget(ZebWindowCheckContext& check)
{
    return check.host.getProcessor().midiLearnTarget.load();
}

// A controller message through the host's audio thread, one block after the message sent before.
void sendController(ZebWindowCheckContext& check, int controller)
{
    const juce::MidiMessage message = juce::MidiMessage::controllerEvent(1, controller, 127);
    check.waitUntil([&] { return check.host.getAudio().sendMidi(message); }, "the MIDI input");
}

// The next controller message is learned for the parameter.
void expectLearned(ZebWindowCheckContext& check, unsigned index, int controller)
{
    sendController(check, controller);
    check.waitUntil([&] { return learnedFor(check, controller) != -1; },
                    "controller " + std::to_string(controller) + " to be learned");
    EXPECT_EQ(learnedFor(check, controller), static_cast<int>(index)) << "controller " << controller;
}

juce::Point<float> valueMiddle(unsigned index)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    return {spec.bounds.x + spec.valueArea.x + spec.valueArea.width / 2,
            spec.bounds.y + spec.valueArea.y + spec.valueArea.height / 2};
}

// Clicks (two for a double click) on the middle of the control's value: its ring shows around it
// (compared with the window before any ring was drawn there), and the next controller message is
// learned for it.
void clickToLearn(ZebWindowCheckContext& check, const RGBAImage& ringless, unsigned index, int controller,
                  int clicks = 1)
{
    const std::string name = juce::String(parameterSpecs.at(index).displayName).toStdString();
    // A double click that comes before the window manager gave the host's window the focus back
    // after the learn menu has the focus moved around it.
    if (clicks > 1)
        awaitHostFocus(check);
    for (int i = 0; i < clicks; ++i)
        check.click(valueMiddle(index));
    check.waitUntil([&] { return check.focusRingPixels(ringless, index) >= 20; }, name + "'s ring");
    check.screenshot(name);
    expectLearned(check, index, controller);
}

// The window embedded in a host's window, under a window manager that focuses the host's window on
// every click: each click picks the control it lands on, shown by the ring and learned, and after
// Tab put the focus on another control a click moves both to the clicked one.
void aClickPicksTheTargetInAHostsWindow(ZebWindowCheckContext& check)
{
    const RGBAImage ringless = check.settledPixels();
    startLearning(check);
    clickToLearn(check, ringless, ParameterIndex::amount, 20);

    juce::ZebControl& angle = *check.editor().getControls().at(ParameterIndex::angle);
    check.input.tap(XK_Tab);
    check.waitUntil([&] { return angle.hasKeyboardFocus(false); }, "Angle's keyboard focus");
    check.waitUntil([&] { return check.focusRingPixels(ringless, ParameterIndex::angle) >= 20; }, "Angle's ring");
    clickToLearn(check, ringless, ParameterIndex::bassGain, 21);
}

// In a window of its own with no window manager: the menu that switches learning on took the X
// focus, and the first click after it picks the control it lands on, not the one that had the
// focus before the menu opened.
void theFirstClickAfterTheMenuPicksTheTarget(ZebWindowCheckContext& check)
{
    const RGBAImage ringless = check.settledPixels();
    check.clickIntoTheWindow();
    check.input.tap(XK_Tab);
    juce::ZebControl& amount = *check.editor().getControls().at(ParameterIndex::amount);
    check.waitUntil([&] { return amount.hasKeyboardFocus(false); }, "Amount's keyboard focus");
    startLearning(check);
    clickToLearn(check, ringless, ParameterIndex::bassGain, 21);
}
// In double-click entry mode a single click on a control gives the keyboard focus to the window:
// the ring goes from the control picked before, and the next message is learned for none. A double
// click picks the control.
void aSingleClickInDoubleClickEntryPicksNone(ZebWindowCheckContext& check)
{
    // Bass at its top, where the controller learned for it leaves it, so that its ring can be seen
    // go.
    check.setPlainValue(ParameterIndex::bassGain, parameterRangeSpecs.at(ParameterIndex::bassGain).maximum);
    const RGBAImage ringless = check.settledPixels();
    chooseFromMenu(check, preferencesItem, {"Keyboard Focus", "Double-Click"});
    // The next menu opens on a window at rest.
    check.settledPixels();
    startLearning(check);
    clickToLearn(check, ringless, ParameterIndex::bassGain, 21, 2);

    check.click(valueMiddle(ParameterIndex::amount));
    check.waitUntil(
        [&] {
            return learnTarget(check) == -1 &&
                   dynamic_cast<juce::ZebControl*>(juce::Component::getCurrentlyFocusedComponent()) == nullptr &&
                   check.focusRingPixels(ringless, ParameterIndex::bassGain) < 20;
        },
        "no learn target, no control with the keyboard focus and no ring");
    EXPECT_LT(check.focusRingPixels(ringless, ParameterIndex::amount), 20);
    check.screenshot("no target");
    sendController(check, 22);
    // The message waits for the next block to start: the block after the one running now has it.
    const std::uint64_t sentAt = check.host.getAudio().blocksRun();
    check.waitUntil([&] { return check.host.getAudio().blocksRun() >= sentAt + 2; }, "the block with controller 22");
    check.handled();
    EXPECT_EQ(learnedFor(check, 22), -1);
    clickToLearn(check, ringless, ParameterIndex::amount, 23, 2);
    EXPECT_EQ(learnedFor(check, 22), -1);
}

// The heads-up row's Safe Gain cell during learn: a click picks Safe Gain, ringed, and leaves it
// as it was, with nothing to undo.
void aClickOnTheHudCellPicksItsParameter(ZebWindowCheckContext& check)
{
    const RGBAImage ringless = check.settledPixels();
    startLearning(check);
    clickToLearn(check, ringless, ParameterIndex::amount, 20);

    const HudCellConfig& cell = hudRowConfig.cells.at(0);
    check.click(canvasRect(cell.bounds).getCentre());
    juce::Component& button = *check.editor().getHudControl().buttons.at(0);
    check.waitUntil(
        [&] {
            return learnTarget(check) == ParameterIndex::safeGain &&
                   check.focusRingPixels(ringless, button, ParameterIndex::safeGain) >= 20;
        },
        "Safe Gain's cell to be the ringed target");
    check.screenshot("Safe Gain");
    check.handled();
    EXPECT_EQ(check.plainValue(ParameterIndex::safeGain), 0.0f);
    EXPECT_FALSE(check.host.getProcessor().undoManager.canUndo());
    expectLearned(check, ParameterIndex::safeGain, 24);
}
} // namespace

const std::vector<ZebWindowCheck>& midiLearnWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"AClickPicksTheLearnTargetInAHostsWindow",
         aClickPicksTheTargetInAHostsWindow,
         {},
         {.embedded = true},
         TestServerGL::softwareRasteriser,
         true},
        {"TheFirstClickAfterTheMenuPicksTheLearnTarget", theFirstClickAfterTheMenuPicksTheTarget},
        {"ASingleClickInDoubleClickEntryPicksNone", aSingleClickInDoubleClickEntryPicksNone},
        {"ASingleClickInDoubleClickEntryPicksNoneInAHostsWindow",
         aSingleClickInDoubleClickEntryPicksNone,
         {},
         {.embedded = true},
         TestServerGL::softwareRasteriser,
         true},
        {"AClickOnTheHudCellPicksItsParameter", aClickOnTheHudCellPicksItsParameter},
    };
    return checks;
}
