#pragma once

// The window's popup menus as a user works them: opened by a click, walked with the keyboard,
// and what they put on the clipboard read as another program reads it.

#include "tools/window/ZebWindowChecks.h"

#include <initializer_list>
#include <string>

// The banner toolbar's Preferences item (86, 360, 19, 22) on the canvas.
inline constexpr juce::Point<float> preferencesItem{95.0f, 371.0f};
// The banner toolbar's MIDI Learn item (181, 360, 19, 22) on the canvas.
inline constexpr juce::Point<float> midiLearnItem{190.0f, 371.0f};

// Whether a popup menu of the process is open.
bool popupMenuOpen();
// Waits until a menu is open, or until none is.
void awaitMenu(ZebWindowCheckContext& check, bool open);
// Embedded in a host's window, waits until the host's window (or the window in it) holds the X
// focus, as it does once the window manager has given it back after a menu closed.
void awaitHostFocus(ZebWindowCheckContext& check);
// Opens a menu with a click of the button (1 left, 3 right) at a canvas point, walks it with the
// keys (XK_Down ...) and chooses the entry reached with Return. With a step name, the screen with
// the open menus is the check's screenshot of that step, taken before Return.
void chooseFromMenu(ZebWindowCheckContext& check, juce::Point<float> at, int button, std::initializer_list<KeySym> keys,
                    const std::string& step = {});
// Opens a menu with a click of the button (1 left, 3 right) at a canvas point and follows the
// path of entry texts with the pointer: each submenu opens as the pointer rests on its entry, the
// last entry is clicked. Returns the screen area the open menus covered as the click came.
juce::Rectangle<int> chooseFromMenu(ZebWindowCheckContext& check, juce::Point<float> at,
                                    std::initializer_list<const char*> path, const std::string& step = {},
                                    int button = 1);
// The screen area of the showing windows of the process other than the check's window: the open
// menus.
juce::Rectangle<int> openMenusArea(ZebWindowCheckContext& check);
// Writes the screen area that holds the window and every open menu as the check's screenshot.
void menuScreenshot(ZebWindowCheckContext& check, const std::string& step);
// Waits until the clipboard's text is no longer the one given, and returns it.
juce::String awaitClipboardChange(ZebWindowCheckContext& check, const juce::String& before);
