#pragma once

// The diagnostics text: what a support person needs to know about the running instance, from a
// key/value map, as styled runs in one of two forms: the short form shown in the Diagnostics
// submenu and the complete form copied to the clipboard. Message thread.

#include "plugin/ZebCPUUsage.h"
#include "ui/foundation/ZebTextStyle.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
// The diagnostics map: "architecture", "version", "format", "sampleRate" (kHz), "bufferSize",
// "channels", "latency" (samples), "scale", "rendering" ("OpenGL" or "Software" once the window
// has decided), "numFactoryPresets", "numUserPresets", "prefsTest", and in the complete form also "daw", "setting",
// "model", "os", "processor", "cores" and "preferences".
using ZebDiagnosticsInfo = std::map<std::string, String>;

// One run of the text: its characters and how they look.
struct DiagnosticsTextRun
{
    String text;
    ZebTextStyle style;
};

// The short build identifier printed after "Build: ".
extern const char* const diagnosticsBuildIdentifier;

// The runs of the map's text; a meter may be null (shown as still loading). The menu form leaves
// out the host, presets, sample rate, settings, system, preferences and tests, and ends with the
// centred "Click to Copy to Clipboard".
std::vector<DiagnosticsTextRun> diagnosticsText(const ZebDiagnosticsInfo& info,
                                                const std::shared_ptr<ZebCPUUsage>& processingLoad,
                                                const std::shared_ptr<ZebCPUUsage>& renderingLoad, bool menuForm);

// The runs' texts joined, as they go to the clipboard.
String joinedText(const std::vector<DiagnosticsTextRun>& runs);

// The short name of a channel-layout id: JUCE's description of its set with "Quadraphonic" as
// "Quad" and " Surround" removed; "Discrete #0" for an id without a layout.
String channelLayoutName(std::int32_t layoutId);
} // namespace juce
