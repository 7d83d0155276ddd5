/*
 * Drives text buttons and checks their signals, state and staged drawing data without comparing
 * pixels. Clicks go through a test window, in its coordinates, and SignalLog collects what the
 * button reports; keys and hover events are handed to the button directly. The animation tests
 * stand in for painting with paintedFrame(), which has to alternate with updateFrame(): the first
 * advances the transitions, the second stages the values for the next frame and reports an ended
 * pulse. The remaining tests cover sizes, a row's layout and the content each state holds.
 */
#include "ui/controls/ZebTextButton.h"
#include "ui/controls/ZebTextButtonRow.h"
#include "ui/controls/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace text_button_tests {

namespace
{
using juce::ModifierKeys;

constexpr int none = 0;
constexpr int shift = ModifierKeys::shiftModifier;
constexpr int ctrl = ModifierKeys::ctrlModifier;
constexpr int alt = ModifierKeys::altModifier;
// The mouse button is kept apart from the keyboard modifiers above, since click() takes the two as
// separate arguments.
constexpr int left = ModifierKeys::leftButtonModifier;
constexpr int right = ModifierKeys::rightButtonModifier;

// What a button's signals reported.
struct SignalLog : ZebSignals::Trackable
{
    explicit SignalLog(juce::ZebTextButton& button)
    {
        button.clicked.connect(&SignalLog::onClick, this);
        button.altClicked.connect(&SignalLog::onAlt, this);
        button.commandClicked.connect(&SignalLog::onCommand, this);
    }
    void onClick(unsigned state, unsigned id) { clicks.emplace_back(state, id); }
    void onAlt(unsigned id) { alts.push_back(id); }
    void onCommand(unsigned id) { commands.push_back(id); }

    // State first, then id, in order of arrival: {1, 7} is button 7 reporting state 1.
    std::vector<std::pair<unsigned, unsigned>> clicks;
    std::vector<unsigned> alts, commands;
};

// A three-state button with id 7 at (10, 10), 40 x 20, in a window.
struct ButtonInWindow
{
    // Members are built in declaration order, so the button exists before the host and the log
    // receive a reference to it, and it is destroyed after both.
    ButtonInWindow(unsigned states = 3) : button(7, states), host(button, 40, 20), log(button) {}

    juce::ZebTextButton button;
    WidgetWindow host;
    SignalLog log;
};

// In window coordinates: the button spans 10 to 50 across and 10 to 30 down, so this is (15, 8)
// within it.
const juce::Point<float> insideButton(25, 18);

// One click on a fresh button in state 0 and what must follow: the state, the number of reports on
// each signal and the presses that reach the window instead of the button.
struct ClickCase
{
    const char* what;
    int modifiers;
    int mouseButton;
    unsigned stateAfter;
    std::size_t clicks, alts, commands;
    int parentPresses;
};

// On Linux Ctrl stands where the Part's Command does, and only the right button opens menus.
// clang-format off
const ClickCase clickCases[] = {
    {"plain",          none,       left,  1, 1, 0, 0, 0},
    {"Shift",          shift,      left,  1, 1, 0, 0, 0},
    {"Ctrl alone",     ctrl,       left,  0, 0, 0, 1, 0},
    {"Alt alone",      alt,        left,  0, 0, 1, 0, 0},
    {"Ctrl and Alt",   ctrl | alt, left,  1, 1, 0, 0, 0},
    {"Ctrl and Shift", ctrl | shift, left, 1, 1, 0, 0, 0},
    {"right button",   none,       right, 0, 0, 0, 0, 1},
    {"Ctrl, right",    ctrl,       right, 0, 0, 0, 0, 1},
};
// clang-format on

TEST(TextButtonClicks, ModifiersChooseTheSignal)
{
    for (const ClickCase& c : clickCases)
    {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so the state starts at 0 and the logs start empty.
        ButtonInWindow b;
        b.host.click(insideButton, c.modifiers, c.mouseButton);

        EXPECT_EQ(b.button.getSelectedIndex(), c.stateAfter);
        EXPECT_EQ(b.log.clicks.size(), c.clicks);
        // Guards front(), which is undefined on the empty log of the cases that expect no click.
        if (c.clicks == 1)
        {
            EXPECT_EQ(b.log.clicks.front(), std::make_pair(c.stateAfter, 7u));
        }
        EXPECT_EQ(b.log.alts.size(), c.alts);
        EXPECT_EQ(b.log.commands.size(), c.commands);
        EXPECT_EQ(b.host.window.presses, c.parentPresses);
    }
}

// From state 0 of 3, four clicks give 1, 2, 0 and 1. With cycling off a click is still reported,
// but with the unchanged state 1.
TEST(TextButtonClicks, CyclingWrapsAndCanBeSwitchedOff)
{
    ButtonInWindow b;
    for (int i = 0; i < 4; ++i)
        b.host.click(insideButton);
    const std::vector<std::pair<unsigned, unsigned>> cycled = {{1, 7}, {2, 7}, {0, 7}, {1, 7}};
    EXPECT_EQ(b.log.clicks, cycled);

    b.button.cycleOnClick = false;
    b.host.click(insideButton);
    EXPECT_EQ(b.button.getSelectedIndex(), 1u);
    EXPECT_EQ(b.log.clicks.back(), std::make_pair(1u, 7u));
}

// A count of 0 is raised to 1, so the cycle has a state to land on: a click wraps from 0 back to 0
// and is still reported.
TEST(TextButtonClicks, NoStatesMeansOneState)
{
    ButtonInWindow b(0);
    EXPECT_EQ(b.button.getStateCount(), 1u);
    b.host.click(insideButton);
    ASSERT_EQ(b.log.clicks.size(), 1u);
    EXPECT_EQ(b.log.clicks.front(), std::make_pair(0u, 7u));
}

// A passive first state lets presses through, while the other state takes them as usual.
TEST(TextButtonClicks, PassiveStatesTakeNoClicks)
{
    ButtonInWindow b(2);
    b.button.setFirstStatePassive();
    b.host.click(insideButton);
    EXPECT_TRUE(b.log.clicks.empty());
    // The press went through the button to the window below it.
    EXPECT_EQ(b.host.window.presses, 1);

    // Selecting from code reports nothing, so the single entry below belongs to the click, which
    // wraps from 1 to the passive state 0.
    b.button.setSelectedIndex(1, false);
    b.host.click(insideButton);
    ASSERT_EQ(b.log.clicks.size(), 1u);
    EXPECT_EQ(b.log.clicks.front(), std::make_pair(0u, 7u));
    // Back in the passive state.
    b.host.click(insideButton);
    EXPECT_EQ(b.log.clicks.size(), 1u);
}

// The result of keyPressed() tells whether the button took the key; JUCE offers a key that was not
// taken to the parent components.
TEST(TextButtonKeys, ReturnClicksTabAndBacktickMoveTheFocus)
{
    juce::ZebTextButton first(0, 2), second(1, 2);
    for (juce::ZebTextButton* b : {&first, &second})
        b->setWantsKeyboardFocus(true);
    WidgetWindow host(first, 40, 20);
    // The host places only the first button, so the second is added by hand to give Tab somewhere
    // to go.
    host.window.addAndMakeVisible(second);
    second.setBounds(60, 10, 40, 20);
    SignalLog log(first);
    host.focus(first);

    EXPECT_TRUE(first.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(log.clicks, (std::vector<std::pair<unsigned, unsigned>>{{1, 0}}));

    EXPECT_TRUE(first.keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
    EXPECT_TRUE(second.hasKeyboardFocus(false));
    EXPECT_TRUE(second.keyPressed(juce::KeyPress(juce::KeyPress::tabKey, ModifierKeys(shift), 0)));
    EXPECT_TRUE(first.hasKeyboardFocus(false));
    host.focus(second);
    // With the focus on the second button, backtick leads to the first, the same result as Shift
    // and Tab above.
    EXPECT_TRUE(second.keyPressed(juce::KeyPress('`', {}, '`')));
    EXPECT_TRUE(first.hasKeyboardFocus(false));
    EXPECT_FALSE(first.keyPressed(juce::KeyPress('x', {}, 'x')));

    // Inside a disabled window Return is not taken; Tab still moves.
    host.window.setEnabled(false);
    EXPECT_FALSE(first.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    // Still the one click from the first Return.
    EXPECT_EQ(log.clicks.size(), 1u);
}

TEST(TextButtonGeometry, FlashAmplitudeFollowsTheArea)
{
    // 20 x 20 and 40 x 10 have the same area, 400, and so the same amplitude, 5 / 20 = 0.25; 80 x
    // 24 gives about 0.114, so larger buttons swell by a smaller share.
    for (const auto& [w, h] : {std::pair{20, 20}, std::pair{40, 10}, std::pair{80, 24}})
    {
        juce::ZebTextButton button(0, 1);
        button.setSize(w, h);
        EXPECT_FLOAT_EQ(button.painter->data.staging.flashAmplitude, 5.0f / std::sqrt(float(w * h))) << w << "x" << h;
    }
    juce::ZebTextButton button(0, 1);
    button.setSize(20, 20);
    EXPECT_FLOAT_EQ(button.painter->data.staging.flashAmplitude, 0.25f);
}

// Two 80-pixel buttons with a gap of 6 make up the width of 166; 8 pixels above and below the
// 24-pixel height make 40.
TEST(TextButtonGeometry, ARowPlacesTwoButtonsSideBySide)
{
    juce::ZebTextButtonRow row;
    EXPECT_EQ(row.getWidth(), 166);
    EXPECT_EQ(row.getHeight(), 40);
    ASSERT_EQ(row.buttons.size(), 2u);
    EXPECT_EQ(row.buttons[0]->getBounds(), juce::Rectangle<int>(0, 8, 80, 24));
    EXPECT_EQ(row.buttons[1]->getBounds(), juce::Rectangle<int>(86, 8, 80, 24));
    for (unsigned i = 0; i < 2; ++i)
    {
        EXPECT_EQ(row.buttons[i]->id, i);
        EXPECT_EQ(row.buttons[i]->getStateCount(), 2u);
    }

    WidgetWindow host(row, 166, 40);
    SignalLog second(*row.buttons[1]);
    // The row sits at (10, 10) in the window, so this is the middle of the second button, 40 of
    // its 80 pixels in.
    host.click({10 + 86 + 40, 10 + 20});
    EXPECT_EQ(second.clicks, (std::vector<std::pair<unsigned, unsigned>>{{1, 1}}));
    // Between the buttons the row lets the press through to the window.
    host.click({10 + 83, 10 + 20});
    EXPECT_EQ(host.window.presses, 1);
}

// What the painter does after a painted frame.
void paintedFrame(juce::ZebTextButton& button)
{
    // Advances every transition, running or not, as no real painting happens in these tests to do
    // it.
    for (SketchTransition& animation : button.painter->animations)
        animation.advance();
}

// updateFrame() returns whether a repaint is needed. The flash has to run out first, because while
// it runs the answer is true whatever state is selected.
TEST(TextButtonRepaint, SelectingTheSelectedStateChangesNothing)
{
    juce::ZebTextButton button(0, 3);
    // Frames until the flash started at construction has run out.
    for (int i = 0; i < 10 && button.updateFrame(false); ++i)
        paintedFrame(button);
    EXPECT_FALSE(button.updateFrame(false));
    button.setSelectedIndex(0, false);
    // With three states 3 is out of range and is ignored; clamping it to 2 would change the state
    // and ask for a repaint.
    button.setSelectedIndex(3, false);
    EXPECT_FALSE(button.updateFrame(false));
    button.setSelectedIndex(2, false);
    EXPECT_TRUE(button.updateFrame(false));
    EXPECT_EQ(button.getSelectedIndex(), 2u);
}

TEST(TextButtonTooltip, OfferedOnlyWhileHovered)
{
    ButtonInWindow b;
    b.button.setTooltipText("Bypass");
    EXPECT_EQ(b.button.getTooltip(), "");
    b.button.mouseEnter(b.host.mouse(b.button, {5, 5}));
    EXPECT_EQ(b.button.getTooltip(), "Bypass");
    // A text set during the hover shows at once, without a new mouseEnter().
    b.button.setTooltipText("Bypass on");
    EXPECT_EQ(b.button.getTooltip(), "Bypass on");
    // The button is 40 wide, so x = 50 lies outside it.
    b.button.mouseExit(b.host.mouse(b.button, {50, 5}));
    EXPECT_EQ(b.button.getTooltip(), "");

    b.button.tooltipEnabled = false;
    b.button.mouseEnter(b.host.mouse(b.button, {5, 5}));
    EXPECT_EQ(b.button.getTooltip(), "");
}
// The opacity follows 0.35 + 0.65 cos²(πp): 1 at the start, 0.35 at p = 0.5 and 1 again at the
// end.
TEST(TextButtonPulse, FadesToAThirdAndBackThenReportsItsEnd)
{
    juce::ZebTextButton button(4, 2);
    PulseEndRecorder recorder(button);
    // A reference, so ids recorded later show up here; a copy would stay empty.
    const std::vector<unsigned>& ended = recorder.ended;
    paintedFrame(button);
    button.updateFrame(false);

    // A pulse of 500 ms steps 1/30 per painted frame.
    SketchTransition& pulse = button.painter->animations[juce::ZebTextButton::pulse];
    pulse.start();
    int frames = 0;
    bool sawMiddle = false;
    // The limit turns a pulse that does not end into a failed frame count instead of an endless
    // loop.
    while (pulse.running.load() && frames < 100)
    {
        button.updateFrame(false);
        const float p = pulse.progress.load();
        if (pulse.running.load())
        {
            const double c = std::cos(M_PI * p);
            EXPECT_NEAR(button.painter->data.staging.pulseOpacity, 0.35 + 0.65 * c * c, 1e-5) << p;
        }
        sawMiddle = sawMiddle || std::abs(p - 0.5f) < 1e-3f;
        EXPECT_TRUE(ended.empty());
        paintedFrame(button);
        ++frames;
    }
    EXPECT_TRUE(sawMiddle);
    // Progress 0, 1/30 and so on up to 30/30 makes 31 frames, one more than the 30 steps between
    // them.
    EXPECT_EQ(frames, 31);
    // The end reaches the message thread at the next frame update.
    button.updateFrame(false);
    EXPECT_EQ(ended, std::vector<unsigned>{4});
}

TEST(TextButtonContent, SetTextGivesEveryStateTheSameText)
{
    juce::ZebTextButton button(0, 3);
    const juce::ZebTextStyle style(0, 0xff000000, 1, 0xff111111, 0, 14);
    button.setTextAt(1, "one", style, false);
    // Index 3 is past the last of the three states, so the text is dropped.
    button.setTextAt(3, "beyond", style, false);
    EXPECT_EQ(button.getButtonData(0), nullptr);
    ASSERT_NE(button.getButtonData(1), nullptr);
    EXPECT_EQ(button.getButtonData(1)->text->lines.front().text, "one");

    button.setText("all", style, false);
    for (unsigned i = 0; i < 3; ++i)
    {
        ASSERT_NE(button.getButtonData(i), nullptr);
        // The data itself is compared, not its text: all three states point to one object, so
        // changing it in place would change each of them.
        EXPECT_EQ(button.getButtonData(i), button.getButtonData(0));
    }
    const juce::ZebTextLineSet& set = *button.getButtonData(0)->text;
    EXPECT_TRUE(set.ready.load());
    ASSERT_EQ(set.lines.size(), 1u);
    EXPECT_EQ(set.lines.front().text, "all");
    EXPECT_FLOAT_EQ(set.opacity, 1.0f);
    EXPECT_EQ(set.alignment, 0);
}
} // namespace

}  // namespace text_button_tests
