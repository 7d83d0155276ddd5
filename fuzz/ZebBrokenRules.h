#pragma once

#include <string>

namespace juce
{
class ZebAudioParameter;
}

// Collects the rules an input broke, one line each.
class ZebBrokenRules
{
public:
    void require(bool holds, const std::string& rule);
    // The parameter's value finite and within its range, normalised and plain.
    void requireInRange(const juce::ZebAudioParameter& parameter, unsigned index);

    std::string text;
};
