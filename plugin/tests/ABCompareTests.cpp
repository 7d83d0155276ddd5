// A/B compare: two slots of complete settings, switched and copied, never an undo step.
#include "UndoTestSupport.h"

#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

namespace ab_compare_tests {

namespace
{
using namespace undotest;
namespace Index = ParameterIndex;

// Starts each test on "first" in slot 0. The two presets differ in amount, 80 against 120, so that
// value tells whose settings are in force.
struct ABTest : UndoTest
{
    ABTest() { loadPresets({{"first", {{Index::amount, 80.0f}}}, {"second", {{Index::amount, 120.0f}}}}); }

    // Returns the slot that is active afterwards, 0 or 1. The uuid passed in is kept with the slot
    // being left, so that coming back can select its preset again.
    int switchSlots() { return manager.switchAB(store->getLastPresetUuid(), false); }
    // Also changes to the other slot, but takes the current settings along, overwriting what that
    // slot held.
    int copyToBoth() { return manager.switchAB(store->getLastPresetUuid(), true); }
};

TEST_F(ABTest, SwitchEditSwitchBackRestoresTheFirstSlot)
{
    // Set by hand to show that the flag travels with its slot: true comes back with slot 0, false
    // with slot 1.
    store->modified = true;
    drag(Index::angle, 30.0f);
    EXPECT_EQ(switchSlots(), 1);
    // "B" held nothing: the settings stay and from now on belong to "B".
    EXPECT_EQ(plain(Index::angle), 30.0f);

    nowMs += 1000;
    selectPreset("second");
    drag(Index::bassGain, 6.0f);
    EXPECT_EQ(switchSlots(), 0);
    EXPECT_EQ(plain(Index::angle), 30.0f);
    EXPECT_EQ(plain(Index::amount), 80.0f);
    EXPECT_EQ(plain(Index::bassGain), defaultOf(Index::bassGain));
    EXPECT_EQ(currentPreset(), "first");
    EXPECT_TRUE(store->modified);

    EXPECT_EQ(switchSlots(), 1);
    EXPECT_EQ(plain(Index::amount), 120.0f);
    EXPECT_EQ(plain(Index::bassGain), 6.0f);
    EXPECT_EQ(currentPreset(), "second");
    EXPECT_FALSE(store->modified);
}

TEST_F(ABTest, SwitchingTwiceWithoutEditsChangesNothing)
{
    drag(Index::angle, 30.0f);
    switchSlots();
    EXPECT_EQ(switchSlots(), 0);
    EXPECT_EQ(plain(Index::angle), 30.0f);
    EXPECT_EQ(plain(Index::amount), 80.0f);
}

TEST_F(ABTest, CopyThenSwitchChangesNothing)
{
    switchSlots();
    drag(Index::angle, 30.0f);
    switchSlots();
    drag(Index::amount, 10.0f);
    // Slot 1 held angle 30 and slot 0 holds amount 10. The copy replaces all of slot 1, so its
    // angle is back at the default too.
    EXPECT_EQ(copyToBoth(), 1);
    EXPECT_EQ(switchSlots(), 0);
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_EQ(plain(Index::amount), 10.0f);
    EXPECT_EQ(switchSlots(), 1);
    EXPECT_EQ(plain(Index::amount), 10.0f);
}

class UndoStateLog : public ZebSignals::Trackable
{
public:
    void changed(bool, bool) { ++changes; }
    int changes = 0;
};

TEST_F(ABTest, ASwitchIsNeverAnUndoStep)
{
    nowMs += 1000;
    drag(Index::angle, 30.0f);
    switchSlots();
    nowMs += 1000;
    drag(Index::angle, 45.0f);

    UndoStateLog log;
    // Connected only after the edits, so that the log counts nothing but what the three switches
    // below cause.
    history.undoStateChanged.connect(&UndoStateLog::changed, &log);
    switchSlots();
    copyToBoth();
    switchSlots();
    EXPECT_EQ(log.changes, 0);

    // Undo takes back the latest edit, not the switch.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::angle), 30.0f);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_FALSE(history.canUndo());
}

TEST_F(ABTest, ASlotWhosePresetIsGoneRestoresOnlyItsValues)
{
    // Slot 0 is stored under a uuid that no preset has. Returning to it brings back the default
    // angle, while the selection and the modified flag stay as they are.
    manager.switchAB("deleted", false);
    drag(Index::angle, 30.0f);
    store->modified = true;
    manager.switchAB("first", false);
    EXPECT_EQ(plain(Index::angle), defaultOf(Index::angle));
    EXPECT_EQ(currentPreset(), "first");
    EXPECT_TRUE(store->modified);
}
} // namespace

}  // namespace ab_compare_tests
