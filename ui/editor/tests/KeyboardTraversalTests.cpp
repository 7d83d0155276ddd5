// Tab and Shift-Tab over the window's controls: the fixed rows of the display order, wrapping,
// and the rows passed over because their control cannot take the focus now.

#include "ui/editor/ZebKeyboardFocusTraverser.h"
#include "ui/editor/tests/ControlWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace keyboard_traversal_tests {

namespace
{
// Stands for the window itself as a case's start and for a null result as its expectation.
// Parameter indices start at 0, so -1 can't be mistaken for one.
constexpr int none = -1;
enum class Key
{
    tab,
    shiftTab,
};

// The rows' parameters, as the window's layout orders them.
const std::vector<int> rows = {1, 2, 3, 4, 9, 5, 6, 7, 8, 10, 16, 0, 11, 12, 13, 20, 21, 14, 15, 17, 18, 19, 22, 23};

// The labels in what count rows, while from and expected hold parameter indices. "row 11 to row
// 12" therefore starts at parameter 0 and expects parameter 11.
struct Case
{
    const char* what;
    bool paneOpen;
    int from; // parameter, or none for no control
    Key key;
    int expected;
    std::function<void(ControlWindow&)> setUp = {};
};
} // namespace

// Each case makes one step and compares the component reached. With the pane closed, Tab from
// parameter 0 (row 11) passes rows 12 to 23 and wraps to row 0, parameter 1. Starting from no
// control, only the end row is tried: if it can't take the focus the result is null, with no
// search for another row.
TEST(KeyboardTraversal, RowsInDisplayOrderSkippingWhatCannotTakeTheFocus)
{
    // The controls of parameters 11 to 15 and 17 to 23 sit on the advanced pane.
    const std::vector<Case> cases = {
        {"row 23 wraps to row 0", true, 23, Key::tab, 1},
        {"row 11 to row 12", true, 0, Key::tab, 11},
        {"row 0 back to row 23", true, 1, Key::shiftTab, 23},
        {"pane closed: past the advanced rows", false, 0, Key::tab, 1},
        {"pane closed: back over them", false, 1, Key::shiftTab, 0},
        {"pane closed: from row 10", false, 16, Key::tab, 0},
        {"nothing focused: Tab starts at row 0", true, none, Key::tab, 1},
        {"nothing focused: Shift-Tab starts at row 23", true, none, Key::shiftTab, 23},
        {"nothing focused, pane closed: row 23 cannot, so nothing", false, none, Key::shiftTab, none},
        {"dimmed by a modal form", true, 1, Key::tab, 3, [](ControlWindow& w) { w.controls[2]->setModalDimmed(true); }},
        {"hidden", true, 2, Key::tab, 4, [](ControlWindow& w) { w.controls[3]->setVisible(false); }},
        {"disabled", true, 3, Key::tab, 9, [](ControlWindow& w) { w.controls[4]->setEnabled(false); }},
        {"not wanting the focus", true, 5, Key::shiftTab, 4,
         [](ControlWindow& w) { w.controls[9]->setWantsKeyboardFocus(false); }},
        {"nothing focused, row 0 cannot: nothing", true, none, Key::tab, none,
         [](ControlWindow& w) { w.controls[1]->setEnabled(false); }},
        {"no row can", true, 5, Key::tab, none,
         [](ControlWindow& w) {
             // The starting control is disabled too, so the walk has to give up after one full
             // round instead of circling forever.
             for (const auto& control : w.controls)
                 control->setEnabled(false);
         }},
        {"one row can: it comes round to itself", true, 7, Key::tab, 7,
         [](ControlWindow& w) {
             for (const auto& control : w.controls)
                 control->setEnabled(control->getParameterIndex() == 7);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh window per case keeps one case's disabled or hidden controls out of the next.
        ControlWindow w;
        if (c.setUp)
            c.setUp(w);
        // The pane's state reaches the traverser through this argument, and the case sets it
        // nowhere else.
        juce::ZebKeyboardFocusTraverser traverser(w.window, w.controls, c.paneOpen);
        // The controls are indexed by parameter, not by row.
        juce::Component* from = c.from == none ? &w.window : w.controls[static_cast<std::size_t>(c.from)].get();
        juce::Component* to = c.key == Key::tab ? traverser.getNextComponent(from)
                                                : traverser.getPreviousComponent(from);
        juce::Component* expected = c.expected == none ? nullptr
                                                       : w.controls[static_cast<std::size_t>(c.expected)].get();
        EXPECT_EQ(to, expected);
        // Without any component the walk starts as from a component that is no control.
        if (c.from == none)
        {
            EXPECT_EQ(c.key == Key::tab ? traverser.getNextComponent(nullptr) : traverser.getPreviousComponent(nullptr),
                      expected);
        }
    }
}

// The pane counts as open, so no row is passed over and each Tab moves exactly one row.
TEST(KeyboardTraversal, EveryRowHoldsTheParameterOfTheDisplayOrder)
{
    ControlWindow w;
    juce::ZebKeyboardFocusTraverser traverser(w.window, w.controls, true);
    // Tab from each row reaches the next row's parameter.
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        const int parameter = rows[row];
        // The last row wraps: (23 + 1) % 24 is 0, which holds parameter 1.
        const int next = rows[(row + 1) % rows.size()];
        EXPECT_EQ(traverser.getNextComponent(w.controls[static_cast<std::size_t>(parameter)].get()),
                  w.controls[static_cast<std::size_t>(next)].get())
            << "row " << row;
        EXPECT_TRUE(traverser.isRowFocusable(static_cast<int>(row)));
    }
    // Valid rows are 0 to 23, so 24 is the first index that has to throw.
    EXPECT_THROW(traverser.isRowFocusable(24), std::out_of_range);
}

// One traverser answers differently as the window changes, so it must read the window's state at
// each call.
TEST(KeyboardTraversal, TheDefaultIsTheWindowWhenItTakesTheFocus)
{
    ControlWindow w;
    juce::ZebKeyboardFocusTraverser traverser(w.window, w.controls, true);
    w.window.setWantsKeyboardFocus(true);
    EXPECT_EQ(traverser.getDefaultComponent(nullptr), &w.window);
    // The window still wants the focus here, so being disabled alone makes the result null.
    w.window.setEnabled(false);
    EXPECT_EQ(traverser.getDefaultComponent(nullptr), nullptr);
    // Enabled again, so the last check depends only on the window not wanting the focus.
    w.window.setEnabled(true);
    w.window.setWantsKeyboardFocus(false);
    EXPECT_EQ(traverser.getDefaultComponent(nullptr), nullptr);
}

}  // namespace keyboard_traversal_tests
