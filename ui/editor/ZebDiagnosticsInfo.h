#pragma once

// The diagnostics map (ZebDiagnosticsText.h) collected from the window, the processor and the
// system, with the preferences test that writes a value and reads it back. Message thread.

#include "plugin/ZebAudioProcessor.h"
#include "ui/editor/ZebDiagnosticsText.h"
#include "ui/foundation/ZebUserPrefs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace juce
{
// Where the host application lies: is a folder a bundle, and its version. Linux has no bundles.
struct ZebHostBundles
{
    std::function<bool(const File&)> isBundle = [](const File&) { return false; };
    std::function<String(const File&)> version = [](const File&) { return String(); };
};

// What the map is collected from.
struct ZebDiagnosticsSources
{
    const ZebAudioProcessor& processor;
    // The processing status; null until one has arrived.
    const ZebAudioParamsForUI* status = nullptr;
    float hostScaleFactor = 1.0f;
    const std::map<ZebUserPrefs::Prefs, ZebUserPrefs::PrefBase*>& preferences;
    // The time of day in whole seconds since 1970.
    std::function<std::int64_t()> secondsNow;
    // JUCE's description of the host, and the host application's path.
    String hostDescription;
    File hostPath;
    ZebHostBundles bundles{};
    // How the window draws: its render mode (0 still undecided, 1 software, 2 OpenGL).
    std::int32_t renderMode = 0;
};

// The host, the processor and the clock of a running instance.
ZebDiagnosticsSources runningInstanceSources(const ZebAudioProcessor& processor, const ZebAudioParamsForUI* status,
                                             float hostScaleFactor,
                                             const std::map<ZebUserPrefs::Prefs, ZebUserPrefs::PrefBase*>& preferences);

// The map; brief keeps to what the Diagnostics submenu shows (and still runs the preferences test).
ZebDiagnosticsInfo diagnosticsInfo(const ZebDiagnosticsSources& sources, bool brief);

// Puts the complete text, with the two meters' loads, on the system clipboard.
void copyDiagnosticsToClipboard(const ZebDiagnosticsSources& sources,
                                const std::shared_ptr<ZebCPUUsage>& processingLoad,
                                const std::shared_ptr<ZebCPUUsage>& renderingLoad);

// The name of the host: the description (the application's file name when the description is
// empty or "Unknown"), replaced by "name (version)" of the first bundle that holds the
// application. The walk up the folders ends at the file-system root.
String hostName(const String& description, const File& hostPath, const ZebHostBundles& bundles);

// Writes the time under "Diagnostic" in the maker-wide preferences and reads it back: true when
// the store kept it.
bool preferencesTest(std::int64_t seconds);

// "label: value\n" of every preference in the map, ordered by label byte by byte.
String preferenceLines(const std::map<ZebUserPrefs::Prefs, ZebUserPrefs::PrefBase*>& preferences);

// The plug-in format of a wrapper type: "VST3", "LV2", "Standalone" and so on; empty for a value
// JUCE does not name.
String formatName(AudioProcessor::WrapperType wrapperType);
} // namespace juce
