#pragma once

// Real input through the test's X server: the server's test extension (XTest) makes pointer and
// key events as if a person used the mouse and the keyboard, and the server delivers them to the
// window under the pointer or holding the input focus, to juce along its own X event path.
// Every call is on the server when it returns (a round trip on this connection); the program then
// runs its message loop until what it expects holds.

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

// Xlib's types, without Xlib's macros (None, Bool ...) in every file that includes this.
struct _XDisplay;
using KeySym = unsigned long;
using XWindowHandle = unsigned long;

class XServerInput
{
public:
    // A connection of its own to the test's X server. Throws when the server lacks the extension.
    XServerInput();
    ~XServerInput();
    XServerInput(const XServerInput&) = delete;
    XServerInput& operator=(const XServerInput&) = delete;

    // Raises the top-level window and gives it the input focus, as a window manager does on a
    // click.
    void focus(XWindowHandle window);
    // The same for a juce window once it is mapped, then runs the message loop until juce has
    // taken the focus in. juce hears of it from the server's FocusIn, on which the window's
    // component takes the keyboard focus from whichever child had it: children are given the
    // focus after this.
    void focus(juce::Component& window);
    // Runs juce's message loop until juce has handled every event the server sent it so far.
    void catchUp(XWindowHandle window);

    void moveTo(juce::Point<int> screen);
    // Button 1 is the left, 2 the middle and 3 the right button.
    void press(int button = 1);
    void release(int button = 1);
    void click(juce::Point<int> screen, int button = 1);

    // Keys by X key symbol (<X11/keysym.h>: XK_Return, XK_Control_L ...). A symbol the keyboard map lacks is put on
    // a free key code first.
    void keyDown(KeySym symbol);
    void keyUp(KeySym symbol);
    // A press and release of the key with the modifier keys (XK_Control_L ...) held around it.
    void tap(KeySym symbol, std::initializer_list<KeySym> modifiers = {});
    // Each character of the text as the key that types it, with Shift where the map needs it.
    void type(const juce::String& text);

    _XDisplay* const display;

private:
    // The key code typing the symbol and whether it needs Shift.
    struct Key
    {
        unsigned code;
        bool shifted;
    };
    Key keyFor(KeySym symbol);
    void sendKey(unsigned code, bool down);
};
