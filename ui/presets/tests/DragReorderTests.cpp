#include "ui/presets/tests/PresetListTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drag_reorder_tests {

// Rows of height 20 at tops 21, 41 and 61 of their section: a drag shows the insertion line where
// the dragged row's moved top edge says, and the release moves the preset there in the user file.
TEST_F(PresetListTest, DraggingARowMovesItsPresetWhereTheLineShows)
{
    struct Case
    {
        unsigned row;
        int offset;
        bool lineVisible;
        int lineY;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {0, 25, true, 41, {"Bravo", "Alpha", "Charlie"}},
        {0, 5, false, 0, {"Alpha", "Bravo", "Charlie"}},
        {2, -25, true, 21, {"Alpha", "Charlie", "Bravo"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("row " + std::to_string(c.row) + " by " + std::to_string(c.offset));
        // Each case on fresh files.
        if (&c != &cases.front())
        {
            TearDown();
            SetUp();
        }
        {
            ListWindow shown(shared, 458, 306);
            juce::ZebHeaderElement& section = *shown.list->sections[0];
            const juce::ZebPresetElement& row = *section.rows[c.row];
            ASSERT_EQ(section.rows[0]->getBounds(), juce::Rectangle<int>(0, 21, 458, 20));
            ASSERT_EQ(section.rows[1]->getY(), 41);
            ASSERT_EQ(section.rows[2]->getY(), 61);

            shown.press(shown.rowPosition(row, 100, 8));
            shown.moveTo(shown.rowPosition(row, 100, 8 + c.offset / 2));
            shown.moveTo(shown.rowPosition(row, 100, 8 + c.offset));
            // Pressing the row selected its preset.
            EXPECT_EQ(static_cast<int>(store->currentPreset.value()), row.presetIndex);
            EXPECT_TRUE(section.overlay->isVisible());
            EXPECT_EQ(section.overlay->painter->lineVisible.load(), c.lineVisible);
            if (c.lineVisible)
            {
                EXPECT_EQ(section.overlay->painter->lineY.load(), c.lineY);
                saveTestImage(shown.composite(), "row" + std::to_string(c.row));
            }
            shown.release(shown.rowPosition(row, 100, 8 + c.offset));
            EXPECT_FALSE(section.overlay->isVisible());
        }
        EXPECT_EQ(userFileNames(), c.order);
    }
}

// A section of one row selects its preset on a press but never drags: no overlay, no move.
TEST_F(PresetListTest, ASectionOfOneRowNeverDrags)
{
    ListWindow shown(shared, 458, 306);
    juce::ZebHeaderElement& solo = *shown.list->sections[1];
    solo.toggle();
    const juce::ZebPresetElement& echo = *solo.rows[0];
    ASSERT_TRUE(echo.isShowing());
    const std::string before = readText(userFile());

    shown.press(shown.rowPosition(echo, 100, 8));
    shown.moveTo(shown.rowPosition(echo, 100, 40));
    EXPECT_EQ(store->currentPreset.value(), 3u);
    EXPECT_FALSE(solo.overlay->isVisible());
    shown.release(shown.rowPosition(echo, 100, 40));

    EXPECT_EQ(readText(userFile()), before);
}

// A factory row selects on a press and drags nothing; a right-button press asks for the row menu
// and neither selects nor drags.
TEST_F(PresetListTest, FactoryRowsAndMenuPressesDoNotDrag)
{
    struct MenuRecorder : ZebSignals::Trackable
    {
        void requested(std::string uuid) { uuids.push_back(std::move(uuid)); }
        std::vector<std::string> uuids;
    } menu;
    ListWindow shown(shared, 458, 306);
    juce::ZebHeaderElement& factory = *shown.list->sections[2];
    factory.rowMenuRequested.connect(&MenuRecorder::requested, &menu);
    juce::ZebHeaderElement& mine = *shown.list->sections[0];
    mine.rowMenuRequested.connect(&MenuRecorder::requested, &menu);
    factory.toggle();
    const std::string before = readText(userFile());

    const juce::ZebPresetElement& delta = *factory.rows[1];
    shown.press(shown.rowPosition(delta, 100, 8));
    shown.moveTo(shown.rowPosition(delta, 100, -20));
    EXPECT_EQ(store->currentPreset.value(), 5u);
    EXPECT_FALSE(factory.overlay->isVisible());
    shown.release(shown.rowPosition(delta, 100, -20));

    const juce::ZebPresetElement& bravo = *mine.rows[1];
    shown.press(shown.rowPosition(bravo, 100, 8), 3);
    shown.moveTo(shown.rowPosition(bravo, 100, 40));
    EXPECT_FALSE(mine.overlay->isVisible());
    shown.release(shown.rowPosition(bravo, 100, 40));
    EXPECT_EQ(store->currentPreset.value(), 5u);
    ASSERT_FALSE(menu.uuids.empty());
    EXPECT_EQ(menu.uuids.front(), "u-b");

    EXPECT_EQ(readText(userFile()), before);
}

// The drag offset rounds halves to even: 30.5 counts as 30, which puts the moved top edge of the
// first row (21) at 51, the second row's midpoint; 31 would reach only the last row's.
TEST_F(PresetListTest, DragOffsetsRoundHalvesToEven)
{
    ListWindow shown(shared, 458, 306);
    juce::ZebHeaderElement& section = *shown.list->sections[0];
    juce::ZebPresetElement& row = *section.rows[0];
    const juce::Time now = juce::Time::getCurrentTime();
    const juce::MouseEvent dragged(juce::Desktop::getInstance().getMainMouseSource(), {100, 38.5f},
                                   juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                   juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                   juce::MouseInputSource::defaultTiltY, &row, &row, now, {100, 8}, now, 1, true);
    section.presetMouseEvent(row.record.uuid.toStdString(), dragged, false);
    EXPECT_EQ(section.overlay->dragOffset, 30);
    EXPECT_TRUE(section.overlay->painter->lineVisible.load());
    EXPECT_EQ(section.overlay->painter->lineY.load(), 41);
}

}  // namespace drag_reorder_tests
