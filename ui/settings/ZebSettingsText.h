#pragma once

// The settings text: the product page's address, "/", the version and, when any parameter but the
// master switch differs from its default, "?" and short-id=value pairs joined by "&". Written from
// the current values, read back from what a user pastes (pairs "id=value" joined by "&" or
// "id:value" joined by "/"). Message thread.

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterRangeSpec.h"

#include <juce_core/juce_core.h>

#include <array>

namespace juce
{
// Plain values by parameter index.
using ZebParameterValues = std::array<float, parameterCount>;

// Every parameter's current plain value, quantised to its step and held to its range.
ZebParameterValues captureParameterValues(const ZebAudioProcessor& processor);

// The settings text of the values.
String settingsURL(const ZebParameterValues& values);

// The settings text of the processor's current values.
String currentSettingsURL(const ZebAudioProcessor& processor);

// Applies a settings text as one undo step: every parameter it names takes its value, every other
// one its table default. The text is outside input: values that are not finite are skipped, the
// others held to the parameter's range before the host hears of them. Nothing is ever reported.
void pasteSettingsURL(ZebAudioProcessor& processor, const String& text);
} // namespace juce
