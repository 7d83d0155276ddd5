/*
 * Drives the window's refresh tick and checks what it takes over: parameter values, processing
 * statuses, queued jobs, render mode and frame data. Most tests call tick() themselves, so they
 * decide exactly what happens between two ticks. The last one waits on the message loop instead,
 * to see which source delivers the ticks.
 */
#include "ui/editor/tests/EditorTestSupport.h"

#include "product/ParameterMapping.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/tests/support/TestImages.h"

namespace editor_timer_tests {

namespace
{
using EditorTimer = EditorTest;

// The value handed over as the previous one is 20, which was set between the ticks, and not the 10
// of the last tick. It therefore follows the changes of the parameter, not the refreshes.
TEST_F(EditorTimer, AParameterChangedTwiceBetweenTicksIsRefreshedOnceWithItsLatestValues)
{
    juce::ZebAudioProcessorEditor& window = open();
    setPlain(1, 10.0f);
    tick();
    setPlain(1, 20.0f);
    setPlain(1, 30.0f);
    tick();
    const float latest = normalisedValueFromPlain(1, 30.0f);
    EXPECT_FLOAT_EQ(control(1).getDisplayedValue(), latest);
    // The sketch host holds the latest value and the one the parameter had before it.
    const auto handed = window.getSketchHost().parameterValue(1);
    EXPECT_FLOAT_EQ(handed.first, latest);
    EXPECT_FLOAT_EQ(handed.second, normalisedValueFromPlain(1, 20.0f));
}

TEST_F(EditorTimer, AStatusDifferingOnlyInItsMeterHubReappliesNothing)
{
    open();
    publishStatus(48000.0);
    tick();
    // This serves as a marker: the control takes over the parameter's enabled state only when a
    // status is applied again. As long as control 5 stays enabled, the tick has reapplied nothing.
    parameter(5).setEnabled(false);
    publishStatus(48000.0, std::make_shared<MeterMessaging>(3u));
    tick();
    EXPECT_TRUE(control(5).isEnabled());
    // Only the newest of two statuses between ticks is seen.
    publishStatus(96000.0);
    // The newest status equals the one already applied, so the 96000 before it leaves no trace.
    publishStatus(48000.0);
    tick();
    EXPECT_TRUE(control(5).isEnabled());
    // A rate that really differs makes the tick reapply, and the marker set above finally reaches
    // the control.
    publishStatus(96000.0);
    tick();
    EXPECT_FALSE(control(5).isEnabled());
}

// Jobs take a window pointer, so those pushed while no window existed are dropped instead of being
// run late. The counters show it: the first job on each ring never runs, the one pushed after
// opening runs once.
TEST_F(EditorTimer, JobsQueuedBeforeTheWindowExistedAreDiscardedAndLaterOnesRun)
{
    int ranA = 0;
    int ranB = 0;
    processor->windowRingA.push([&ranA](ZebProcessorWindow*) { ++ranA; });
    processor->windowRingB.push([&ranB](ZebProcessorWindow*) { ++ranB; });
    open();
    tick();
    EXPECT_EQ(ranA, 0);
    EXPECT_TRUE(processor->windowRingA.isConsumerActive());
    processor->windowRingA.push([&ranA](ZebProcessorWindow* window) {
        ++ranA;
        window->getTempoRecord().update(90.0);
    });
    tick();
    EXPECT_EQ(ranA, 1);
    // Closing must end the consumer state of both rings, as no window is left to run their jobs.
    close();
    EXPECT_FALSE(processor->windowRingA.isConsumerActive());
    EXPECT_FALSE(processor->windowRingB.isConsumerActive());
    EXPECT_EQ(ranB, 0);
}

TEST_F(EditorTimer, FrameDataIsPublishedExceptInSoftwareMode)
{
    {
        juce::ZebAudioProcessorEditor& window = open();
        EXPECT_EQ(window.getRenderMode(), juce::ZebAudioProcessorEditor::undecided);
        // No tick has run yet, so this frame was published while the window was being opened.
        const auto* frame = window.getFrameDataMover().take();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->paneOffset, 0);
        EXPECT_FALSE(frame->nodes.empty());
        close();
    }
    // The switch is needed only during construction: it is cleared before the first tick, and the
    // window still ends up in software mode.
    editorTestSwitches().forceSoftwareRendering = true;
    juce::ZebAudioProcessorEditor& window = open();
    editorTestSwitches().forceSoftwareRendering = false;
    tick();
    tick();
    EXPECT_EQ(window.getRenderMode(), juce::ZebAudioProcessorEditor::software);
    EXPECT_FALSE(window.getOpenGLContext().isAttached());
    // Two ticks have passed and still no frame is waiting, so software mode publishes none.
    EXPECT_EQ(window.getFrameDataMover().take(), nullptr);
}
TEST_F(EditorTimer, InSoftwareModeTheTimerRunsTheRenderersJobs)
{
    editorTestSwitches().forceSoftwareRendering = true;
    juce::ZebAudioProcessorEditor& window = open();
    editorTestSwitches().forceSoftwareRendering = false;
    tick();
    ASSERT_EQ(window.getRenderMode(), juce::ZebAudioProcessorEditor::software);
    // With no OpenGL renderer at work, the tick itself is the consumer of this ring. The job below
    // is pushed only now because jobs from before the consumer was active are discarded.
    EXPECT_TRUE(processor->windowRingB.isConsumerActive());
    int ran = 0;
    processor->windowRingB.push([&ran](ZebProcessorWindow*) { ++ran; });
    tick();
    EXPECT_EQ(ran, 1);
}

TEST_F(EditorTimer, TheFrameDataCarriesTheRingOfTheFocusedControlOnly)
{
    // The window has to be on the desktop here, since a component without a peer cannot hold the
    // keyboard focus.
    juce::ZebAudioProcessorEditor& window = show(false);
    control(17).grabKeyboardFocus();
    // Fatal on purpose: without the focus the comparison of the rings below would prove nothing.
    ASSERT_TRUE(control(17).hasKeyboardFocus(false));
    tick();
    const auto* frame = window.getFrameDataMover().take();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->focusRing, control(17).focusRingData);

    // Moving the focus to the window itself takes it from the control, so the next frame must
    // carry no ring.
    window.grabKeyboardFocus();
    tick();
    frame = window.getFrameDataMover().take();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->focusRing, nullptr);
}
// On the desktop the window ticks on its display's frames and its timer only watches for their
// end; where no frames arrive (never shown, or taken off the desktop) the timer ticks.
TEST_F(EditorTimer, TheWindowTicksOnTheDisplaysFramesOnTheDesktopAndFromItsTimerOffIt)
{
    // Counts from the present number of ticks, so ticks from an earlier phase cannot satisfy the
    // wait. The message loop has to run, as nothing here calls tick() directly.
    const auto threeTicks = [](juce::ZebAudioProcessorEditor& window, const std::string& where) {
        const std::uint64_t from = window.getTicks();
        runMessagesUntil([&] { return window.getTicks() >= from + 3; }, "three ticks " + where);
    };
    // An interval of 16 ms means the timer does the ticking; any other value means it is only
    // watching.
    const auto timerTicks = [](juce::ZebAudioProcessorEditor& window) { return window.getTimerInterval() == 16; };
    threeTicks(open(), "of a window never shown");
    EXPECT_TRUE(timerTicks(*editor));

    // This replaces the window opened above, so both phases start from a newly built one.
    juce::ZebAudioProcessorEditor& window = show(true);
    runMessagesUntil([&] { return !timerTicks(window); }, "the display's frames to take over the ticks");
    threeTicks(window, "on the display's frames");
    EXPECT_FALSE(timerTicks(window));

    window.removeFromDesktop();
    runMessagesUntil([&] { return timerTicks(window); }, "the timer to tick once the frames end");
    threeTicks(window, "after leaving the desktop");

    // Going back on the desktop creates a new peer, and the ticks must move to its frames rather
    // than stay with the timer.
    window.addToDesktop(0);
    runMessagesUntil([&] { return !timerTicks(window); }, "the frames of the new peer to take over");
    threeTicks(window, "on the new peer's frames");
}
} // namespace

}  // namespace editor_timer_tests
