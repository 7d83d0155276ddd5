// The held-key bookkeeping: which presses reach keyDown, which releases reach keyUp and in what
// order, and what a hook that releases the keys itself leaves behind.

#include "ui/controls/ZebKeyHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace key_handler_tests {

namespace
{
struct Call
{
    bool down = false;
    int code = 0;
    bool repeat = false;
    std::int64_t time = 0;
    std::int64_t pressedAt = 0;

    friend bool operator==(const Call&, const Call&) = default;
};

// A component that is its own key handler, as a control is, on a clock and keyboard the test sets.
class RecordingHandler : public juce::Component, public juce::ZebKeyHandler
{
public:
    RecordingHandler() : juce::ZebKeyHandler(environment()) {}

    bool keyDown(const KeyRecord& record) override
    {
        calls.push_back({true, record.key.getKeyCode(), record.repeat, record.time, record.pressedAt});
        if (record.key.getKeyCode() == releasingKey)
            releaseAllKeys();
        return record.key.getKeyCode() != refusedKey;
    }
    bool keyUp(const KeyRecord& record) override
    {
        calls.push_back({false, record.key.getKeyCode(), record.repeat, record.time, record.pressedAt});
        return true;
    }

    // The handler as juce's key-listener list sees it.
    juce::KeyListener& listener() { return *this; }
    bool press(int code) { return listener().keyPressed(juce::KeyPress(code), this); }
    bool releaseAllBut(std::set<int> stillDown)
    {
        keysDown = std::move(stillDown);
        return listener().keyStateChanged(false, this);
    }

    std::vector<Call> calls;
    std::int64_t clock = 1000;
    std::set<int> keysDown;
    int refusedKey = 0;
    int releasingKey = 0;

private:
    juce::ZebInputEnvironment environment()
    {
        juce::ZebInputEnvironment env;
        env.now = [this] { return clock; };
        env.isKeyDown = [this](int code) { return keysDown.contains(code); };
        return env;
    }
};

const int up = juce::KeyPress::upKey;
const int down = juce::KeyPress::downKey;
const int left = juce::KeyPress::leftKey;
} // namespace

TEST(KeyHandler, RepeatsOfAHeldKeyAreSwallowedOnlyWhenRepeatsAreIgnored)
{
    for (const bool ignore : {true, false})
    {
        SCOPED_TRACE(ignore ? "ignoring repeats" : "passing repeats");
        RecordingHandler handler;
        handler.setIgnoreRepeats(ignore);
        EXPECT_TRUE(handler.press(up));
        handler.clock = 1030;
        EXPECT_TRUE(handler.press(up)); // auto-repeat
        std::vector<Call> expected{{true, up, false, 1000, 1000}};
        if (!ignore)
            expected.push_back({true, up, true, 1030, 1030});
        EXPECT_EQ(handler.calls, expected);
    }
}

// Keys come up in ascending key-code order (X11 keysyms: Left 0xff51 < Up 0xff52 < Down 0xff54),
// whatever order they went down in; a key still down stays held until its own release.
TEST(KeyHandler, ReleasedKeysComeUpInAscendingKeyCodeOrderAndHeldKeysStay)
{
    RecordingHandler handler;
    handler.press(up);
    handler.clock = 1010;
    handler.press(down);
    handler.clock = 1020;
    handler.press(left);
    handler.calls.clear();

    handler.clock = 1100;
    EXPECT_TRUE(handler.releaseAllBut({up}));
    EXPECT_EQ(handler.calls, (std::vector<Call>{{false, left, false, 1100, 1020}, {false, down, false, 1100, 1010}}));

    handler.calls.clear();
    handler.clock = 1200;
    EXPECT_TRUE(handler.releaseAllBut({}));
    EXPECT_EQ(handler.calls, (std::vector<Call>{{false, up, false, 1200, 1000}}));

    handler.calls.clear();
    EXPECT_FALSE(handler.releaseAllBut({}));
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_FALSE(handler.listener().keyStateChanged(true, &handler));
}

TEST(KeyHandler, ReleasingAllKeysCallsKeyUpForEachOnceAndForgettingCallsNone)
{
    RecordingHandler handler;
    handler.press(down);
    handler.press(left);
    handler.calls.clear();
    handler.clock = 1500;
    handler.releaseAllKeys();
    EXPECT_EQ(handler.calls, (std::vector<Call>{{false, left, false, 1500, 1000}, {false, down, false, 1500, 1000}}));

    handler.press(up);
    handler.calls.clear();
    handler.forgetHeldKeys();
    handler.releaseAllKeys();
    EXPECT_FALSE(handler.releaseAllBut({}));
    EXPECT_TRUE(handler.calls.empty());
}

// A key whose keyDown releases the held keys, and a key that keyDown refuses, are never held:
// they get no keyUp later.
TEST(KeyHandler, KeysThatKeyDownReleasedOrRefusedStayUnrecorded)
{
    RecordingHandler handler;
    handler.releasingKey = juce::KeyPress::escapeKey;
    handler.refusedKey = juce::KeyPress::tabKey;
    handler.press(up);
    EXPECT_TRUE(handler.press(juce::KeyPress::escapeKey));
    EXPECT_FALSE(handler.press(juce::KeyPress::tabKey));
    EXPECT_EQ(handler.calls, (std::vector<Call>{{true, up, false, 1000, 1000},
                                                {true, juce::KeyPress::escapeKey, false, 1000, 1000},
                                                {false, up, false, 1000, 1000},
                                                {true, juce::KeyPress::tabKey, false, 1000, 1000}}));

    handler.calls.clear();
    handler.releaseAllKeys();
    EXPECT_TRUE(handler.calls.empty());
}

TEST(KeyHandler, KeysOfOtherComponentsDoNotReachTheHandler)
{
    RecordingHandler handler;
    juce::Component other;
    EXPECT_FALSE(handler.listener().keyPressed(juce::KeyPress(up), &other));
    EXPECT_FALSE(handler.listener().keyPressed(juce::KeyPress(up), nullptr));
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_FALSE(handler.isKeyHandlerFor(&other));
    EXPECT_TRUE(handler.isKeyHandlerFor(&handler));

    handler.press(up);
    handler.calls.clear();
    EXPECT_FALSE(handler.listener().keyStateChanged(false, &other));
    EXPECT_TRUE(handler.calls.empty());
}

}  // namespace key_handler_tests
