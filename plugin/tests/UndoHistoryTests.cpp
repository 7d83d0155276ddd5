// The undo history on its own: steps, position, the redo tail and what it tells its listeners.
#include "plugin/ZebUndoManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace undo_history_tests {

namespace
{
using Log = std::vector<std::string>;

// Writes "do <name>" and "undo <name>" into a shared log; fails where told to.
class LoggedAction : public ZebUndoableAction
{
public:
    // Keeps a reference to the log, which must therefore outlive the action and the history that
    // owns it.
    LoggedAction(Log& log, std::string name, bool succeeds = true) : log(log), name(std::move(name)), succeeds(succeeds)
    {
    }

    bool perform() override { return note("do"); }
    bool undo() override { return note("undo"); }

private:
    // Logs before it returns the result, so a failing action leaves its entry too and the tests
    // can see how far a step got.
    bool note(const std::string& what)
    {
        log.push_back(what + " " + name);
        return succeeds;
    }

    Log& log;
    std::string name;
    // Applies to perform() and undo() alike.
    bool succeeds;
};

class StateLog : public ZebSignals::Trackable
{
public:
    void changed(bool canUndo, bool canRedo) { states.emplace_back(canUndo, canRedo); }
    // One pair for each signal, canUndo first and canRedo second, in the order they came.
    std::vector<std::pair<bool, bool>> states;
};

struct HistoryTest : ::testing::Test
{
    HistoryTest() { history->undoStateChanged.connect(&StateLog::changed, &states); }

    // With newStep false the action joins the step that is open. The false given to perform() is
    // the argument that ExecuteRunsTheActionFirst sets to true to have the action run.
    void record(const std::string& name, bool newStep = true, bool succeeds = true)
    {
        if (newStep)
            history->requestNewStep();
        history->perform(std::make_unique<LoggedAction>(log, name, succeeds), false);
    }

    Log log;
    StateLog states;
    std::int64_t nowMs = 5000;
    // Declared last so that it is destroyed first: its destructor still signals to states, and its
    // actions and clock refer to log and nowMs. The clock is a plain variable, so tests set the
    // time instead of waiting.
    std::unique_ptr<ZebUndoManager> history = std::make_unique<ZebUndoManager>([this] { return nowMs; });
};

// The three expected pairs come from the record, the undo and the redo that succeeded; the four
// calls that return false add none.
TEST_F(HistoryTest, NothingToUndoOrRedoReturnsFalseAndTellsNobody)
{
    EXPECT_FALSE(history->undo());
    EXPECT_FALSE(history->redo());
    record("a");
    ASSERT_TRUE(history->undo());
    EXPECT_FALSE(history->undo());
    ASSERT_TRUE(history->redo());
    EXPECT_FALSE(history->redo());
    EXPECT_EQ(states.states, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
}

TEST_F(HistoryTest, AStepIsUndoneBackwardsAndRedoneForwards)
{
    record("a");
    record("b", false);
    record("c", false);
    log.clear();
    ASSERT_TRUE(history->undo());
    EXPECT_EQ(log, (Log{"undo c", "undo b", "undo a"}));
    EXPECT_FALSE(history->canUndo());
    log.clear();
    ASSERT_TRUE(history->redo());
    EXPECT_EQ(log, (Log{"do a", "do b", "do c"}));
}

// Two undos leave only "a" applied, so recording "d" discards "b" and "c". The history is then
// "a", "d", which two undos empty.
TEST_F(HistoryTest, RecordingAfterUndoDropsTheRedoTail)
{
    for (const char* name : {"a", "b", "c"})
        record(name);
    history->undo();
    history->undo();
    // An action recorded after an undo always opens a step of its own.
    record("d", false);
    EXPECT_FALSE(history->canRedo());
    EXPECT_FALSE(history->redo());
    log.clear();
    EXPECT_TRUE(history->undo());
    EXPECT_TRUE(history->undo());
    EXPECT_FALSE(history->undo());
    EXPECT_EQ(log, (Log{"undo d", "undo a"}));
}

// "b" and "c" share the second step. Undoing it runs "c", then "b", which fails. undo() still
// returns true, so its result tells that there was a step to undo, not that each action succeeded.
TEST_F(HistoryTest, AFailingActionStopsItsStepWhereItIs)
{
    record("a");
    record("b", true, false);
    record("c", false);
    log.clear();
    EXPECT_TRUE(history->undo());
    EXPECT_EQ(log, (Log{"undo c", "undo b"}));
    // The step stays applied: the next undo tries it again.
    EXPECT_TRUE(history->canUndo());
    // Nothing to redo, because the position did not move past the step that failed.
    EXPECT_FALSE(history->canRedo());
}

// The time belongs to the step, not to its latest action: "b" joins at 5400, yet the step keeps
// 5000. After an undo the time is that of the step now last applied, and 0 when none is left.
TEST_F(HistoryTest, StepsCarryTheirCreationTime)
{
    EXPECT_EQ(history->lastStepTime(), 0);
    record("a");
    nowMs = 5400;
    record("b", false);
    EXPECT_EQ(history->lastStepTime(), 5000);
    nowMs = 6000;
    record("c");
    EXPECT_EQ(history->lastStepTime(), 6000);
    history->undo();
    EXPECT_EQ(history->lastStepTime(), 5000);
    history->undo();
    EXPECT_EQ(history->lastStepTime(), 0);
}

TEST_F(HistoryTest, ExecuteRunsTheActionFirst)
{
    history->perform(std::make_unique<LoggedAction>(log, "a"), true);
    EXPECT_EQ(log, (Log{"do a"}));
}

// Guards against a limit on the number of steps. The last entry "undo 0" shows that the oldest
// step was still there.
TEST_F(HistoryTest, NoStepIsEverDroppedFromTheFront)
{
    for (int step = 0; step < 1500; ++step)
        record(std::to_string(step));
    int undone = 0;
    while (history->undo())
        ++undone;
    EXPECT_EQ(undone, 1500);
    EXPECT_EQ(log.back(), "undo 0");
}

// A listener that shows whether undo is possible has to learn that the history is gone, so the
// last signal must be false for both.
TEST_F(HistoryTest, DestructionTellsThatNothingIsLeft)
{
    record("a");
    history.reset();
    EXPECT_EQ(states.states.back(), (std::pair<bool, bool>{false, false}));
}

// Takes the time between two readings of the system clock. The bounds are inclusive because all
// three readings can fall within the same millisecond.
TEST(WallClock, CountsMillisecondsOfTheSystemClock)
{
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::int64_t now = ZebUndoManager::wallClockMs();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}
} // namespace

}  // namespace undo_history_tests
