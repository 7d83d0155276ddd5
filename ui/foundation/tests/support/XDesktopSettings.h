#pragma once

// The desktop's settings on the test's X server, published as a desktop's settings manager does
// (the XSETTINGS protocol juce reads on Linux): the owner of the screen's _XSETTINGS_S0 selection
// keeps them in the _XSETTINGS_SETTINGS property of its window, and a change is a new property
// value. It holds one setting, the theme name ("Net/ThemeName"), from which juce tells whether the
// desktop is dark. juce looks for the manager only as it opens its connection to the server, so
// this is made before juce's GUI starts.

#include <string>

struct _XDisplay;

class XDesktopSettings
{
public:
    // A connection of its own that owns the selection until this is destroyed.
    explicit XDesktopSettings(const std::string& themeName);
    ~XDesktopSettings();
    XDesktopSettings(const XDesktopSettings&) = delete;
    XDesktopSettings& operator=(const XDesktopSettings&) = delete;

    // As the desktop does when its user picks another theme; on the server when this returns.
    void setThemeName(const std::string& themeName);

private:
    _XDisplay* const display;
    unsigned long window = 0;
    unsigned long settingsAtom = 0;
    unsigned serial = 0;
};
