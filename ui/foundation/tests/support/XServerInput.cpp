// juce's own X connection, to see when juce has read what the server sent it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/foundation/tests/support/XServerInput.h"

#include "testing/Deadlines.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <X11/Xlib.h>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <stdexcept>

namespace
{
Display* openDisplay()
{
    Display* display = XOpenDisplay(testDisplay().c_str());
    if (display == nullptr)
        throw std::runtime_error("XServerInput: can't connect to " + testDisplay());
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        XCloseDisplay(display);
        throw std::runtime_error("XServerInput: the X server has no test extension");
    }
    return display;
}

// The X key symbol of a character: Latin-1 symbols are the characters themselves, every other
// character is 0x01000000 plus its code point.
KeySym symbolOf(juce::juce_wchar character)
{
    if ((character >= 0x20 && character < 0x7f) || (character >= 0xa0 && character <= 0xff))
        return static_cast<KeySym>(character);
    return static_cast<KeySym>(0x01000000u | static_cast<unsigned>(character));
}

// A key code that carries no symbol, from the top of the map down: where missing symbols go.
KeyCode freeKeyCode(Display* display)
{
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    KeyCode found = 0;
    for (int code = last; code >= first && found == 0; --code)
    {
        bool empty = true;
        for (int column = 0; column < perCode; ++column)
            empty = empty && map[(code - first) * perCode + column] == NoSymbol;
        if (empty)
            found = static_cast<KeyCode>(code);
    }
    XFree(map);
    if (found == 0)
        throw std::runtime_error("XServerInput: no free key code for a missing symbol");
    return found;
}
} // namespace

XServerInput::XServerInput() : display(openDisplay()) {}

XServerInput::~XServerInput()
{
    XCloseDisplay(display);
}

void XServerInput::focus(XWindowHandle window)
{
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

void XServerInput::focus(juce::Component& window)
{
    const auto handle = reinterpret_cast<XWindowHandle>(window.getPeer()->getNativeHandle());
    // The server refuses the focus to a window that is not mapped yet.
    runMessagesUntil(
        [this, handle] {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, handle, &attributes) != 0 && attributes.map_state == IsViewable)
                return true;
            juce::MessageManager::callAsync([] {});
            return false;
        },
        "the window to be mapped", testDeadline);
    focus(handle);
    catchUp(handle);
    if (!window.hasKeyboardFocus(true))
        window.grabKeyboardFocus();
    runMessagesUntil([&window] { return window.hasKeyboardFocus(true); }, "the window to take the input focus",
                     testDeadline);
}

void XServerInput::catchUp(XWindowHandle window)
{
    ::Display* juceDisplay = juce::XWindowSystem::getInstance()->getDisplay();
    const auto queued = [juceDisplay] {
        XLockDisplay(juceDisplay);
        const int count = XEventsQueued(juceDisplay, QueuedAlready);
        XUnlockDisplay(juceDisplay);
        return count;
    };
    // After a round trip on juce's connection everything the server sent before is in juce's queue.
    // The wait is for the environment, not a checked deadline: generous, for loaded machines.
    XLockDisplay(juceDisplay);
    XSync(juceDisplay, False);
    XUnlockDisplay(juceDisplay);
    // juce reads its queue when its connection has news: a client message it ignores. Unlike an
    // exposure it draws nothing, so the news never makes more (a drawn frame's completion events).
    XEvent news{};
    news.xclient.type = ClientMessage;
    news.xclient.window = window;
    news.xclient.message_type = XInternAtom(display, "ZEB_CATCH_UP", False);
    news.xclient.format = 32;
    runMessagesUntil(
        [&] {
            if (queued() == 0)
                return true;
            XSendEvent(display, window, False, NoEventMask, &news);
            XSync(display, False);
            return false;
        },
        "juce to read what the X server sent it", std::chrono::seconds(30));
}

void XServerInput::moveTo(juce::Point<int> screen)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), screen.x, screen.y, CurrentTime);
    XSync(display, False);
}

void XServerInput::press(int button)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XSync(display, False);
}

void XServerInput::release(int button)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XSync(display, False);
}

void XServerInput::click(juce::Point<int> screen, int button)
{
    moveTo(screen);
    press(button);
    release(button);
}

XServerInput::Key XServerInput::keyFor(KeySym symbol)
{
    unsigned code = XKeysymToKeycode(display, symbol);
    if (code == 0)
    {
        // Both levels carry the symbol, so Shift changes nothing about it.
        code = freeKeyCode(display);
        KeySym symbols[2] = {symbol, symbol};
        XChangeKeyboardMapping(display, static_cast<int>(code), 2, symbols, 1);
        XSync(display, False);
        return {code, false};
    }
    return {code, XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0) != symbol};
}

void XServerInput::sendKey(unsigned code, bool down)
{
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
}

void XServerInput::keyDown(KeySym symbol)
{
    sendKey(keyFor(symbol).code, true);
}

void XServerInput::keyUp(KeySym symbol)
{
    sendKey(keyFor(symbol).code, false);
}

void XServerInput::tap(KeySym symbol, std::initializer_list<KeySym> modifiers)
{
    for (const KeySym modifier : modifiers)
        keyDown(modifier);
    const Key key = keyFor(symbol);
    sendKey(key.code, true);
    sendKey(key.code, false);
    for (auto modifier = modifiers.end(); modifier != modifiers.begin();)
        keyUp(*--modifier);
}

void XServerInput::type(const juce::String& text)
{
    for (const juce::juce_wchar character : text)
    {
        const KeySym symbol = symbolOf(character);
        if (keyFor(symbol).shifted)
            tap(symbol, {XK_Shift_L});
        else
            tap(symbol);
    }
}
