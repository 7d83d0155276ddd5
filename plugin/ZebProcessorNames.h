#pragma once

#include <juce_core/juce_core.h>

// The names the instance gives the host: its display name, and ever shorter ones, longest first,
// for hosts with little room.
juce::String processorName();
juce::StringArray alternateProcessorNames();
