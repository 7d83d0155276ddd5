#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
// The text between typographic double quotes, “ and ”, as names are shown in menus and forms.
String withCurlyQuotes(const String& text);
} // namespace juce
