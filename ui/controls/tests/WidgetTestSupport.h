#pragma once

// What the widget tests share: a window on the test's X server holding one widget, juce events
// aimed at it, and a software composite of the window.

#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The width of a text field's text laid out alone: the field's run (font id 1, 14.5 px) in a
// paragraph of its own.
float textWidth(const juce::String& text);

// A desktop window that records the keys and presses that reach it, so a test sees what a child
// let travel on.
class RecordingWindow : public juce::Component
{
public:
    bool keyPressed(const juce::KeyPress& key) override
    {
        keys.push_back(key);
        return true;
    }
    void mouseDown(const juce::MouseEvent&) override { ++presses; }

    std::vector<juce::KeyPress> keys;
    int presses = 0;
};

// The widget at (10, 10) in a window 20 pixels larger than it, shown on the test's X server.
class WidgetWindow
{
public:
    WidgetWindow(juce::Component& widget, int width, int height);
    ~WidgetWindow();

    // Gives the widget the keyboard focus and waits until it has it.
    void focus(juce::Component& widget);
    // Gives the focus to the window itself and waits until the widget has lost it.
    void unfocus(juce::Component& widget);
    // After a frame update of its drawn children, what the software road composites from the
    // window's drawn components, over black.
    RGBAImage composite();

    juce::MouseEvent mouse(juce::Component& target, juce::Point<float> at, int modifiers = 0, int clicks = 1) const;
    // A press and release of a mouse button at a point of the window with the keyboard modifiers
    // held, through the window's peer as juce delivers it from the X server; far enough in time
    // from the last one not to count as its second click unless asked to.
    void click(juce::Point<float> at, int modifiers = 0, int button = juce::ModifierKeys::leftButtonModifier,
               bool sameBurst = false);

    // One juce GUI for the whole test program: juce keeps X cursors across its GUI's restarts,
    // and freeing them on a new connection fails.
    JuceDesktop& desktop;
    RecordingWindow window;

private:
    juce::int64 time = juce::Time::currentTimeMillis();
};

// The ids a button's pulseFinished signal reports, in order.
struct PulseEndRecorder : ZebSignals::Trackable
{
    explicit PulseEndRecorder(juce::ZebTextButton& button)
    {
        button.pulseFinished.connect(&PulseEndRecorder::finished, this);
    }
    void finished(unsigned id) { ended.push_back(id); }

    std::vector<unsigned> ended;
};
