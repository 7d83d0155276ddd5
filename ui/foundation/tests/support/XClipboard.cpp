/*
 * Gets the clipboard's text over a separate X connection while JUCE's message loop keeps turning,
 * so that an owner inside this same program can answer. One function makes a single request: it
 * asks for conversion to UTF-8 into a property of a throwaway window, runs the loop until the
 * notification arrives, then takes the text from the property. The other repeats that request,
 * each time on a new connection, until the text matches.
 */
#include "ui/foundation/tests/support/XClipboard.h"

#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

juce::String readClipboard(std::chrono::seconds deadline)
{
    // Closing the connection also makes the server destroy the window, so the throws below leave
    // none behind.
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(testDisplay().c_str()), XCloseDisplay);
    Display* display = connection.get();
    if (display == nullptr)
        throw std::runtime_error("clipboard: can't connect to " + testDisplay());
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "ZEB_TEST_CLIPBOARD", False);
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);

    XEvent answer{};
    auto lastPoke = std::chrono::steady_clock::now();
    runMessagesUntil(
        [&] {
            if (XCheckTypedWindowEvent(display, window, SelectionNotify, &answer))
                return true;
            // juce reads the events it has already taken from its connection only when the
            // connection has news, and the request may be among them: a message to the owner's
            // window is news (juce ignores it).
            if (const auto now = std::chrono::steady_clock::now(); now - lastPoke > std::chrono::milliseconds(20))
            {
                lastPoke = now;
                // Asked again at each poke, since the clipboard may change hands during the wait.
                if (const ::Window owner = XGetSelectionOwner(display, clipboard); owner != None)
                {
                    XEvent poke{};
                    poke.xclient.type = ClientMessage;
                    poke.xclient.window = owner;
                    poke.xclient.message_type = property;
                    poke.xclient.format = 32;
                    XSendEvent(display, owner, False, NoEventMask, &poke);
                    XFlush(display);
                }
            }
            // The owner's answer comes to this connection, which the message loop does not
            // watch: a posted message keeps the loop turning.
            wakeMessageLoop();
            return false;
        },
        "the clipboard's owner to answer", deadline);
    // A notification comes even on failure: with no owner the server sends it itself, with None as
    // the property.
    if (answer.xselection.property == None)
        throw std::runtime_error("clipboard: nobody owns it or the owner refused UTF-8 text");

    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 4-byte units, so 1 << 20 takes up to 4 MiB; True deletes the property once
    // it is read to its end.
    XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &items, &after,
                       &data);
    // Format 8 means that items counts bytes, as fromUTF8 needs; a property in another format
    // gives an empty string.
    const juce::String text = data != nullptr && format == 8
                                  ? juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(items))
                                  : juce::String();
    if (data != nullptr)
        XFree(data);
    XDestroyWindow(display, window);
    return text;
}

void waitForClipboard(const juce::String& expected, std::chrono::seconds deadline)
{
    runMessagesUntil(
        [&] {
            try
            {
                return readClipboard(deadline) == expected;
            }
            catch (const std::runtime_error&)
            {
                // A failed read counts as not yet: the copy may still be to come.
                return false;
            }
        },
        "the clipboard to read \"" + expected.toStdString() + "\"", deadline);
}
