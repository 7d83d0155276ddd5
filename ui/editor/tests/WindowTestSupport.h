#pragma once

// What the editor's window tests share: juce's GUI on the test X server for the whole program,
// clicks through a window's peer as juce gets them from the server, and juce images as test
// images.

#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace editortest
{
// Started once: juce reads the server's events only when its message loop existed before it
// opened its connection.
JuceDesktop& sharedDesktop();

// Gives the desktop window the server's input focus, as a window manager would on a click, and
// waits until juce counts the program as the foreground one (its menus close otherwise).
void focusWindow(juce::Component& window);

// Moves the test X server's pointer to the screen point.
void movePointer(juce::Point<int> screen);

// A left press and release at the component's point: the server's pointer moves there, then the
// events go through the component's window's peer as juce gets them from the server.
void clickThroughPeer(juce::Component& component, juce::Point<float> at);

// The image's pixels, unpremultiplied.
RGBAImage toTestImage(const juce::Image& image);

// The component painted into an ARGB image at the scale (its paint only, children included).
juce::Image paintAtScale(juce::Component& component, float scale);
} // namespace editortest
