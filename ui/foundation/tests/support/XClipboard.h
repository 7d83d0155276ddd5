#pragma once

// The X11 clipboard as another program sees it: the text the owner of the CLIPBOARD selection
// hands out, asked for from a connection and a window of the test's own.

#include "testing/Deadlines.h"

#include <juce_core/juce_core.h>

#include <chrono>

// The clipboard's text as UTF-8. The owner answers from its message loop, which this runs while
// it waits; throws when nobody owns the clipboard, the owner refuses, or no answer comes before
// the deadline.
juce::String readClipboard(std::chrono::seconds deadline = testDeadline);

// Reads the clipboard until it holds the text; throws after the deadline. The owner is whoever
// last took the clipboard when a request reached the server, which may be before the program
// that copies has read its copy key.
void waitForClipboard(const juce::String& expected, std::chrono::seconds deadline = testDeadline);
