// MIDI learn switched on and off from its menu entry: the processor's flag, the overlay, the
// pulsing toolbar item and the controls' learn state.

#include "ui/controls/SketchTransition.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/tests/EditorTestSupport.h"

namespace editor_midi_learn_tests {

namespace
{
using EditorMidiLearn = EditorTest;

TEST_F(EditorMidiLearn, TheMenuEntrySwitchesLearnOnAndOff)
{
    open();
    const SketchTransition& pulse =
        editor->getBannerToolbar().items.at(midiLearnTask)->painter->animations[juce::ZebTextButton::pulse];
    juce::ZebAudioProcessorEditor::menuItemChosen(435, editor.get(), {});
    EXPECT_TRUE(editor->isMidiLearnOn());
    EXPECT_TRUE(processor->midiLearnArmed.load());
    ASSERT_NE(editor->getMidiLearnOverlay(), nullptr);
    EXPECT_EQ(editor->getMidiLearnOverlay()->getParentComponent(), &editor->getRootPanel());
    EXPECT_EQ(editor->getMidiLearnOverlay()->getBounds(), editor->getRootPanel().getLocalBounds());
    EXPECT_EQ(editor->getRootPanel().getChildren().getLast(), editor->getMidiLearnOverlay());
    EXPECT_TRUE(pulse.running.load());
    EXPECT_TRUE(control(1).midiLearnActive);
    // The HQ Mode switch is never learned, so a click must not make it the target.
    EXPECT_FALSE(control(19).getMouseClickGrabsKeyboardFocus());
    EXPECT_TRUE(control(1).getMouseClickGrabsKeyboardFocus());
    EXPECT_TRUE(editor->getSketchHost().sketchEditsBlocked);

    // The overlay follows the content when the advanced pane changes its width.
    editor->setAdvancedPaneOpen(!editor->isAdvancedPaneOpen(), false);
    EXPECT_EQ(editor->getMidiLearnOverlay()->getBounds(), editor->getRootPanel().getLocalBounds());

    juce::ZebAudioProcessorEditor::menuItemChosen(435, editor.get(), {});
    EXPECT_FALSE(editor->isMidiLearnOn());
    EXPECT_FALSE(processor->midiLearnArmed.load());
    EXPECT_EQ(editor->getMidiLearnOverlay(), nullptr);
    EXPECT_TRUE(pulse.skipToEnd.load());
    EXPECT_FALSE(control(1).midiLearnActive);
    EXPECT_TRUE(control(19).getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE(editor->getSketchHost().sketchEditsBlocked);
}

TEST_F(EditorMidiLearn, ANewWindowStartsWithLearnOffAndLeavesTheProcessorsFlag)
{
    open();
    editor->toggleMidiLearn();
    close();
    EXPECT_TRUE(processor->midiLearnArmed.load());
    open();
    EXPECT_FALSE(editor->isMidiLearnOn());
    EXPECT_EQ(editor->getMidiLearnOverlay(), nullptr);
}
} // namespace

}  // namespace editor_midi_learn_tests
