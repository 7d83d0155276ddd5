#pragma once

#include "ui/foundation/ZebColorPalette.h"

// The colours of the window's own ids (0x3000001 to 0x300000b) and of the stock JUCE widgets it
// shows. The look-and-feel's palette holds both lists: the base list and the theme list of the
// current theme.

// The colours that are the same in both themes.
juce::ZebColorPalette::Pairs baseColours();

// The colours that follow the theme: 1 is the dark theme, any other value the light one.
juce::ZebColorPalette::Pairs themeColours(int theme);

// themeColours(theme) when themed, else baseColours(); built anew on every call.
juce::ZebColorPalette::Pairs buildThemeColours(int theme, bool themed);
