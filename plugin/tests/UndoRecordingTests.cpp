// What the parameter manager records from change gestures, preset changes and pastes, and what
// undo and redo put back.
#include "UndoTestSupport.h"

#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace undo_recording_tests {

namespace
{
using namespace undotest;
namespace Index = ParameterIndex;

using RecordingTest = UndoTest;

TEST_F(RecordingTest, AGestureThatEndsWhereItBeganRecordsNothing)
{
    begin(Index::amount);
    end(Index::amount);
    drag(Index::angle, defaultOf(Index::angle));
    begin(Index::bassGain);
    set(Index::bassGain, 6.0f);
    set(Index::bassGain, defaultOf(Index::bassGain));
    end(Index::bassGain);
    EXPECT_FALSE(history.canUndo());

    // Nothing half-recorded is left behind: the next edit is recorded alone.
    drag(Index::amount, 40.0f);
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(plain(Index::amount), defaultOf(Index::amount));
}

TEST_F(RecordingTest, AClickOnTheStepAHostLeftBetweenStepsRecordsNothing)
{
    // The host leaves Master On/Off between its steps, on the side of "on"; setting it on again
    // changes nothing the user sees.
    processor.parameters[Index::masterOnOff]->setValue(0.5645f);
    drag(Index::masterOnOff, 1.0f);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(RecordingTest, AnEditIsUndoneAndRedone)
{
    drag(Index::outputGain, -6.0f);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::outputGain), defaultOf(Index::outputGain));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(plain(Index::outputGain), -6.0f);
}

TEST_F(RecordingTest, TwoParametersDraggedTogetherFormOneAction)
{
    begin(Index::amount);
    begin(Index::angle);
    set(Index::amount, 50.0f);
    set(Index::angle, 30.0f);
    end(Index::amount);
    // Recorded only when the last gesture of the action closes.
    EXPECT_FALSE(history.canUndo());
    end(Index::angle);
    ASSERT_TRUE(history.canUndo());

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::amount), defaultOf(Index::amount));
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_FALSE(history.canUndo());
}

TEST_F(RecordingTest, GesturesEndingInTheOtherOrderWithoutChangeRecordNothing)
{
    begin(Index::amount);
    begin(Index::angle);
    end(Index::angle);
    end(Index::amount);
    EXPECT_FALSE(history.canUndo());
}

// A gesture held on one parameter while another gets two gestures of its own: the action
// completes when the held gesture closes, and recording goes on afterwards.
TEST_F(RecordingTest, AHeldGestureDoesNotStopRecording)
{
    begin(Index::amount);
    set(Index::amount, 50.0f);
    drag(Index::angle, 30.0f);
    drag(Index::angle, 45.0f);
    EXPECT_FALSE(history.canUndo());
    end(Index::amount);
    ASSERT_TRUE(history.canUndo());

    nowMs += 1000;
    drag(Index::bassGain, 3.0f);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::bassGain), defaultOf(Index::bassGain));
    EXPECT_EQ(plain(Index::angle), 45.0f);
    // The held action goes back to the values from before its first gesture on each parameter.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::amount), defaultOf(Index::amount));
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_FALSE(history.canUndo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(plain(Index::amount), 50.0f);
    EXPECT_EQ(plain(Index::angle), 45.0f);
}

TEST_F(RecordingTest, EditsWithinHalfASecondOfAStepJoinIt)
{
    // Completed at 0.0, 0.3 and 0.6 s: the window runs from the step's creation, not from the
    // previous edit.
    drag(Index::amount, 10.0f);
    nowMs += 300;
    drag(Index::amount, 20.0f);
    nowMs += 300;
    drag(Index::amount, 30.0f);

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::amount), 20.0f);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::amount), defaultOf(Index::amount));
    EXPECT_FALSE(history.canUndo());
}

// (milliseconds between two edits, steps they form)
struct JoinWindowTest : UndoTest, ::testing::WithParamInterface<std::pair<std::int64_t, int>>
{
};

TEST_P(JoinWindowTest, TheWindowEndsAtHalfASecond)
{
    drag(Index::amount, 10.0f);
    nowMs += GetParam().first;
    drag(Index::amount, 20.0f);
    EXPECT_EQ(undoAll(), GetParam().second);
}

// A clock set back counts as a pause, not as the same moment.
INSTANTIATE_TEST_SUITE_P(Boundaries, JoinWindowTest,
                         ::testing::Values(std::pair<std::int64_t, int>{0, 1}, std::pair<std::int64_t, int>{499, 1},
                                           std::pair<std::int64_t, int>{500, 2}, std::pair<std::int64_t, int>{-1, 2},
                                           std::pair<std::int64_t, int>{-60'000, 2}));

TEST_F(RecordingTest, EditingAfterUndoDropsTheRedoTail)
{
    drag(Index::amount, 10.0f);
    nowMs += 1000;
    drag(Index::amount, 20.0f);
    nowMs += 1000;
    drag(Index::amount, 30.0f);
    history.undo();
    history.undo();
    // Soon after the undo, and still its own step.
    nowMs += 100;
    drag(Index::angle, 30.0f);
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_EQ(plain(Index::amount), 10.0f);
    EXPECT_EQ(undoAll(), 1);
}

class FlagLog : public ZebSignals::Trackable
{
public:
    void changed(bool modified) { flags.push_back(modified); }
    std::vector<bool> flags;
};

TEST_F(RecordingTest, UndoRestoresThePresetModifiedFlagOfAnEdit)
{
    FlagLog log;
    store->modifiedChanged.connect(&FlagLog::changed, &log);
    begin(Index::amount);
    set(Index::amount, 10.0f);
    // The window marks the preset modified while the value changes.
    store->modified = true;
    end(Index::amount);
    ASSERT_TRUE(history.undo());
    EXPECT_FALSE(store->modified);
    ASSERT_TRUE(history.redo());
    EXPECT_TRUE(store->modified);
    EXPECT_EQ(log.flags, (std::vector<bool>{false, true}));
}

struct PresetChangeTest : UndoTest
{
    PresetChangeTest()
    {
        loadPresets({{"old", {{Index::amount, 80.0f}}}, {"new", {{Index::amount, 120.0f}, {Index::angle, 20.0f}}}});
        nowMs += 10'000;
    }
};

TEST_F(PresetChangeTest, UndoReselectsThePreviousPresetWithItsModifiedFlag)
{
    store->modified = true;
    nowMs += 10'000;
    selectPreset("new");
    EXPECT_FALSE(store->modified);

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(currentPreset(), "old");
    EXPECT_TRUE(store->modified);
    EXPECT_EQ(plain(Index::amount), 80.0f);
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(currentPreset(), "new");
    EXPECT_FALSE(store->modified);
    EXPECT_EQ(plain(Index::amount), 120.0f);
    EXPECT_EQ(plain(Index::angle), 20.0f);
}

TEST_F(PresetChangeTest, AnEditShortlyAfterASelectionJoinsItsStep)
{
    drag(Index::bassGain, 3.0f);
    nowMs += 10'000;
    selectPreset("new");
    nowMs += 200;
    drag(Index::outputGain, -3.0f);

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(currentPreset(), "old");
    EXPECT_EQ(plain(Index::outputGain), defaultOf(Index::outputGain));
    EXPECT_EQ(plain(Index::amount), 80.0f);
    EXPECT_EQ(plain(Index::bassGain), 3.0f);
}

TEST_F(PresetChangeTest, AnEditMadeRightBeforeASelectionStaysApart)
{
    drag(Index::bassGain, 3.0f);
    nowMs += 100;
    selectPreset("new");
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::bassGain), 3.0f);
    EXPECT_EQ(plain(Index::amount), 80.0f);
}

TEST_F(PresetChangeTest, AGestureOpenDuringASelectionLosesItsRecording)
{
    begin(Index::bassGain);
    set(Index::bassGain, 3.0f);
    selectPreset("new");
    end(Index::bassGain);
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(currentPreset(), "old");
}

TEST_F(PresetChangeTest, APasteIsOneStepThatRestoresOnlyTheModifiedFlag)
{
    store->modified = false;
    manager.beginPresetChange("old");
    set(Index::amount, 33.0f);
    set(Index::dim, 1.0f);
    store->modified = true;
    manager.endPresetChange({});

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::amount), 80.0f);
    EXPECT_EQ(plain(Index::dim), 0.0f);
    EXPECT_FALSE(store->modified);
    store->restoreSelection("new", false);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(plain(Index::amount), 33.0f);
    EXPECT_TRUE(store->modified);
    // Redoing a paste selects no preset.
    EXPECT_EQ(currentPreset(), "new");
}

TEST_F(PresetChangeTest, AnEndWithoutABeginRecordsNothing)
{
    manager.endPresetChange("new");
    EXPECT_FALSE(history.canUndo());
}

TEST_F(PresetChangeTest, WithoutTheStoreOnlyValuesAreRestored)
{
    selectPreset("new");
    drag(Index::bassGain, 3.0f);
    store.reset();
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::amount), 80.0f);
    EXPECT_EQ(plain(Index::bassGain), defaultOf(Index::bassGain));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(plain(Index::amount), 120.0f);
}

class ChangeLog : public ZebSignals::Trackable
{
public:
    void changed(int index, float value) { changes.emplace_back(index, value); }
    std::vector<std::pair<int, float>> changes;
};

TEST_F(RecordingTest, EveryNotifiedChangeIsAnnounced)
{
    ChangeLog log;
    manager.parameterChanged.connect(&ChangeLog::changed, &log);
    set(Index::amount, 75.0f);
    drag(Index::dim, 1.0f);
    history.undo();
    EXPECT_EQ(log.changes, (std::vector<std::pair<int, float>>{{1, 0.5f}, {8, 1.0f}, {8, 0.0f}}));
}
} // namespace

}  // namespace undo_recording_tests
