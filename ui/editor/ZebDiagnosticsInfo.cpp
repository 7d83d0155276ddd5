/*
 * Gathers facts about the plug-in, its host and the machine into the string map that
 * diagnosticsText turns into text. runningInstanceSources bundles the live inputs, and
 * diagnosticsInfo reads them from that struct; copyDiagnosticsToClipboard chains collecting,
 * formatting and copying. A fact that is not known yet is left out of the map rather than stored
 * empty. Collecting is not read-only, as it writes the current time to the preferences store to
 * test it.
 */
#include "ui/editor/ZebDiagnosticsInfo.h"

#include "plugin/ZebPresetRecords.h"
#include "product/ProductConstants.h"
#include "ui/editor/ZebSettingsText.h"
#include "ui/editor/ZebSystemInfo.h"
#include "ui/foundation/ZebPreferences.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace juce
{
namespace
{
using Prefs = ZebUserPrefs::Prefs;

// The preferences in the order they are sorted from.
constexpr std::array<Prefs, 11> listedPreferences = {
    Prefs::Language,     Prefs::AlwaysOpenAdvPane, Prefs::Granularity, Prefs::DoubleClickKeyEntry,
    Prefs::DarkMode,     Prefs::Metering,          Prefs::Scrolling,   Prefs::Tooltips,
    Prefs::HoverMarkers, Prefs::GPUAcceleration,   Prefs::UIScale,
};

// This string and the next are built during static initialisation, so another file's static
// initialiser must not call the functions that use them.
const std::string makerDomain = makePreferencesDomain({});
const std::string diagnosticKey = "Diagnostic";

int presetCount(const ZebPresetController& store, int kind)
{
    return static_cast<int>(std::count_if(store.presets.begin(), store.presets.end(),
                                          [kind](const PresetRecord& preset) { return preset.kind == kind; }));
}
} // namespace

ZebDiagnosticsSources runningInstanceSources(const ZebAudioProcessor& processor, const ZebAudioParamsForUI* status,
                                             float hostScaleFactor,
                                             const std::map<ZebUserPrefs::Prefs, ZebUserPrefs::PrefBase*>& preferences)
{
    // The processor and the preferences are held by reference and the status by plain pointer, so
    // all three must outlive the result. The bundles and the render mode keep their defaults;
    // while the mode is 0, diagnosticsInfo leaves "rendering" out.
    return {processor,
            status,
            hostScaleFactor,
            preferences,
            [] {
                return std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                    .count();
            },
            PluginHostType().getHostDescription(),
            File::getSpecialLocation(File::hostApplicationPath)};
}

ZebDiagnosticsInfo diagnosticsInfo(const ZebDiagnosticsSources& sources, bool brief)
{
    ZebDiagnosticsInfo info;
    info["architecture"] = "x86_64";
    info["version"] = String(productVersion.data(), productVersion.size());
    info["format"] = formatName(sources.processor.wrapperType);
    if (const ZebAudioParamsForUI* status = sources.status)
    {
        // Kept in kHz because latencyRemark divides samples by it to get milliseconds: 44100 is
        // stored as 44.1, and 441 samples then make 10 ms.
        info["sampleRate"] = String(status->outerSampleRate / 1000.0);
        info["bufferSize"] = String(status->outerBlockSize);
        info["channels"] = channelLayoutName(status->inputLayoutId) + " -> " +
                           channelLayoutName(status->outputLayoutId);
        info["latency"] = String(status->latency);
    }
    // Two decimals, so a factor of 1.5 reads "1.50".
    info["scale"] = String(static_cast<double>(sources.hostScaleFactor), 2);
    if (sources.renderMode != 0)
        info["rendering"] = sources.renderMode == 2 ? "OpenGL" : "Software";
    // The processor must have its preset controller by now; the pointer is not checked.
    const ZebPresetController& store = *sources.processor.presetController;
    info["numFactoryPresets"] = String(presetCount(store, factoryPresetKind));
    info["numUserPresets"] = String(presetCount(store, userPresetKind));
    info["prefsTest"] = preferencesTest(sources.secondsNow()) ? "Passed" : "Failed";
    if (!brief)
    {
        info["daw"] = hostName(sources.hostDescription, sources.hostPath, sources.bundles);
        info["setting"] = currentSettingsURL(sources.processor);
        info["model"] = machineModel();
        info["os"] = operatingSystemName();
        info["processor"] = processorBrand();
        info["cores"] = String(SystemStats::getNumPhysicalCpus());
        info["preferences"] = preferenceLines(sources.preferences);
    }
    synchronizePreferences(makerDomain);
    return info;
}

void copyDiagnosticsToClipboard(const ZebDiagnosticsSources& sources,
                                const std::shared_ptr<ZebCPUUsage>& processingLoad,
                                const std::shared_ptr<ZebCPUUsage>& renderingLoad)
{
    // The full map has to go with the full text: with a brief map, lines such as "DAW: " and
    // "Model: " would show "?".
    const ZebDiagnosticsInfo info = diagnosticsInfo(sources, false);
    SystemClipboard::copyTextToClipboard(joinedText(diagnosticsText(info, processingLoad, renderingLoad, false)));
}

String hostName(const String& description, const File& hostPath, const ZebHostBundles& bundles)
{
    String name = description;
    if (name.isEmpty() || name == "Unknown")
        name = hostPath.getFileName();
    // The walk starts at the application's own path and goes up one folder at a time. If Host.app
    // is a bundle of version 1.2, the path Host.app/Contents/MacOS/Host leads to "Host (1.2)"
    // after three steps up. With the default bundle test, which refuses each folder, the name
    // found above stands; an empty or missing path skips the loop.
    for (File folder = hostPath; folder.getFullPathName().isNotEmpty() && folder.exists();)
    {
        if (bundles.isBundle(folder))
            return folder.getFileNameWithoutExtension() + " (" + bundles.version(folder) + ")";
        const File parent = folder.getParentDirectory();
        // The root is its own parent.
        if (parent == folder)
            break;
        folder = parent;
    }
    return name;
}

bool preferencesTest(std::int64_t seconds)
{
    PrefType written{diagnosticKey, makerDomain};
    written.setString(std::to_string(seconds));
    synchronizePreferences(makerDomain);
    // A second object does the reading, so the result does not come from the one that was just
    // written to.
    PrefType read{diagnosticKey, makerDomain};
    const std::string stored = read.getString();
    // strtoll gives 0 for an empty or non-numeric text, so a lost value fails the test for any
    // time but 0.
    return std::strtoll(stored.c_str(), nullptr, 10) == seconds;
}

String preferenceLines(const std::map<ZebUserPrefs::Prefs, ZebUserPrefs::PrefBase*>& preferences)
{
    // A preference missing from the map gets an empty label. That keeps the comparison below
    // consistent; such entries sort to the front and the output loop then skips them.
    const auto label = [&preferences](Prefs id) {
        const auto found = preferences.find(id);
        return found != preferences.end() ? found->second->label() : std::string();
    };
    std::vector<Prefs> order(listedPreferences.begin(), listedPreferences.end());
    // Equal labels keep their order in listedPreferences. Comparing bytes puts capitals before
    // small letters, so "Zoom" would come before "dark".
    std::stable_sort(order.begin(), order.end(), [&label](Prefs a, Prefs b) { return label(a) < label(b); });
    String lines;
    for (const Prefs id : order)
        if (const auto found = preferences.find(id); found != preferences.end())
            lines << String::fromUTF8(found->second->label().c_str()) << ": "
                  << String::fromUTF8(found->second->currentValueText().c_str()) << "\n";
    return lines;
}

String formatName(AudioProcessor::WrapperType wrapperType)
{
    // The names stand in the order of JUCE's WrapperType, which counts up from Undefined at 0, so
    // 2 gives "VST3".
    constexpr std::array<const char*, 9> names = {"Undefined", "VST",        "VST3",  "AU", "AUv3",
                                                  "AAX",       "Standalone", "Unity", "LV2"};
    // As an unsigned number a negative value becomes huge, so the one comparison below rejects it
    // too.
    const auto index = static_cast<std::size_t>(wrapperType);
    return index < names.size() ? String(names[index]) : String();
}
} // namespace juce
