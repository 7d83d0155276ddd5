/*
 * Builds the quotes from code points; empty text yields “”.
 */
#include "ui/foundation/ZebCurlyQuotes.h"

namespace juce
{
String withCurlyQuotes(const String& text)
{
    return String::charToString(0x201C) + text + String::charToString(0x201D);
}
} // namespace juce
