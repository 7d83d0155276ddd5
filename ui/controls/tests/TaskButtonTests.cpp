// The task-button column: its buttons from the item table, their clicks and tooltips.

#include "testing/Deadlines.h"
#include "ui/controls/ZebTaskButtons.h"
#include "ui/controls/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace task_button_tests {

namespace
{
// Keeps the clicks in order of arrival, so a test can compare the whole sequence at once.
struct Clicks : ZebSignals::Trackable
{
    // The signal passes the state first; the pair is stored the other way round, so clicked(1, 0)
    // becomes {0, 1}: id 0, state 1.
    void clicked(unsigned state, unsigned id) { seen.emplace_back(id, state); }
    std::vector<std::pair<unsigned, unsigned>> seen; // (id, state)
};
} // namespace

TEST(TaskButtons, TheColumnHoldsTheButtonsOfItsTableEntries)
{
    juce::ZebTaskButtons column;
    column.setBounds(458, 0, 62, 382);
    struct Expected
    {
        int id;
        // Relative to the column: button 2 lies at x 462 on the canvas, and 462 - 458 = 4.
        juce::Rectangle<int> bounds;
        unsigned states;
        bool cycles;
    };
    // Table rectangles less the column's x; the product's table has an entry 1 without a set-up
    // and none for 20.
    const std::vector<Expected> expected = {
        {0, {11, 260, 40, 40}, 2, true},
        {2, {4, 342, 54, 38}, 1, false},
        {3, {0, 0, 62, 62}, 1, false},
    };
    // Equal sizes, together with finding every expected id below, prove that the column holds no
    // other buttons.
    ASSERT_EQ(column.items.size(), expected.size());
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.id);
        const juce::ZebTextButton& button = *column.items.at(e.id);
        EXPECT_EQ(button.getBounds(), e.bounds);
        EXPECT_EQ(button.getStateCount(), e.states);
        EXPECT_EQ(button.cycleOnClick, e.cycles);
        EXPECT_FALSE(button.getWantsKeyboardFocus());
        EXPECT_FALSE(button.painter->data.staging.shadow);
        // Stops the test here on null, since the next line dereferences the data.
        ASSERT_NE(button.getButtonData(0), nullptr);
        EXPECT_EQ(button.getButtonData(0)->text->lines.front().style.fillColour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(column.items.at(0)->painter->data.staging.shape, juce::ZebTextButton::circle);
    EXPECT_EQ(column.items.at(2)->getButtonData(0)->text->lines.front().text, "D");
    EXPECT_EQ(column.items.at(3)->getButtonData(0)->text->lines.front().style.size, 62.0f);
    EXPECT_TRUE(column.items.at(2)->pointingHandCursor);

    // Both start as the opposite of what is expected, so a call that left them unwritten would
    // fail.
    bool self = true, children = false;
    column.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_TRUE(children);

    // An id again keeps its button; an id outside the table is an error.
    const juce::ZebTextButton* first = column.items.at(0).get();
    // The unchanged pointer shows that the button was not replaced, the child count that no second
    // one was added beside it.
    column.buildButton(0);
    EXPECT_EQ(column.items.at(0).get(), first);
    EXPECT_EQ(column.getNumChildComponents(), 3);
    EXPECT_THROW(column.buildButton(20), std::out_of_range);
}

TEST(TaskButtons, TooltipsOfTheColumnsIdsOnly)
{
    // Id 20 has a text although buildButton(20) throws: the texts do not depend on which buttons
    // exist.
    const std::vector<std::pair<int, const char*>> tooltips = {{0, "Advanced Controls"},
                                                               {2, "Show Plugin Options"},
                                                               {3, "Get Current Settings"},
                                                               {20, "Prerelease Version"},
                                                               {4, ""},
                                                               {17, ""},
                                                               {1, ""}};
    for (const auto& [id, text] : tooltips)
        EXPECT_EQ(juce::ZebTaskButtons::tooltipFor(id), juce::String(text)) << id;
    // No bounds are set here; construction alone makes the buttons and gives them their tooltips.
    juce::ZebTaskButtons column;
    EXPECT_EQ(column.items.at(3)->getTooltipText(), juce::String("Get Current Settings"));
}

TEST(TaskButtons, ClicksSendTheIdWithTheStateAfterTheClick)
{
    // The column at its place on the canvas, the canvas at (10, 10) of the window.
    juce::Component canvas;
    juce::ZebTaskButtons column;
    canvas.addAndMakeVisible(column);
    column.setBounds(458, 0, 62, 382);
    WidgetWindow host(canvas, 520, 382);
    Clicks clicks;
    // One receiver serves all buttons, so only the id sent with the signal tells them apart.
    for (const auto& [id, button] : column.items)
        button->clicked.connect(&Clicks::clicked, &clicks);

    // The pane button at (469, 260) of the canvas, the options button at (462, 342).
    const juce::Point<float> paneButton(10 + 469 + 20, 10 + 260 + 20);
    // Window offset, canvas position and half the button's size: x = 10 + 462 + 27 = 499, y = 10 +
    // 342 + 19 = 371.
    const juce::Point<float> optionsButton(10 + 462 + 27, 10 + 342 + 19);
    // Alternating the buttons shows that a click on one leaves the other's state alone.
    host.click(paneButton);
    host.click(optionsButton);
    host.click(paneButton);
    host.click(optionsButton);
    // Waiting for at least four lets a surplus click end the wait too; the comparison below then
    // reports it.
    runMessagesUntil([&] { return clicks.seen.size() >= 4; }, "four clicks", testDeadline);
    // Button 0 has two states and cycles, so it sends 1 and then wraps to 0; button 2 has one
    // state and stays at 0.
    const std::vector<std::pair<unsigned, unsigned>> expected = {{0, 1}, {2, 0}, {0, 0}, {2, 0}};
    EXPECT_EQ(clicks.seen, expected);
    // The update comes before the composite, so the image is taken after the fourth click, with
    // button 0 back in state 0.
    column.updateFrame(false);
    saveTestImage(host.composite());
}

}  // namespace task_button_tests
