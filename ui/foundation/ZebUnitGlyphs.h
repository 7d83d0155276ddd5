#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
// The glyph of the numbers-and-symbols font (font ids 3 to 5) that stands for a unit text, in one
// of three designs (modes 0, 1 and 2; modes 1 and 2 only for the units that have them, any other
// mode draws mode 0); "#" and "b" become the sharp and flat signs; any other text is returned as
// it is. Comparisons are exact and case-sensitive.
String unitGlyphText(const String& unit, int mode);
} // namespace juce
