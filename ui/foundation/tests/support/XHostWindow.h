#pragma once

// A host's window for a plug-in's window to be embedded in, as a host embeds one: a plain
// top-level X window of a connection of the test's own, which a window manager (if one runs)
// frames and focuses like any other. The plug-in's window goes on the desktop with it as its
// native parent (juce::Component::addToDesktop(flags, handle)).

#include <juce_gui_basics/juce_gui_basics.h>

struct _XDisplay;
using XWindowHandle = unsigned long;

class XHostWindow
{
public:
    // Maps a window of the size at the screen position and waits until it is viewable.
    explicit XHostWindow(juce::Rectangle<int> area);
    ~XHostWindow();
    XHostWindow(const XHostWindow&) = delete;
    XHostWindow& operator=(const XHostWindow&) = delete;

    XWindowHandle handle() const { return window; }
    // Where a window's top-left corner is on the screen, as the X server has it.
    juce::Point<int> screenPosition(XWindowHandle of) const;

private:
    _XDisplay* const display;
    XWindowHandle window = 0;
};
