#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
// The parameter table's and layout tables' texts are Latin-1: each byte is one character code.
inline String fromLatin1(const char* text)
{
    String result;
    for (const char* c = text; *c != '\0'; ++c)
        result += static_cast<juce_wchar>(static_cast<unsigned char>(*c));
    return result;
}
} // namespace juce
