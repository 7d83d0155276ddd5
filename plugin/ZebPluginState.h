#pragma once

#include "plugin/ZebMidiMap.h"
#include "product/ParameterRangeSpec.h"
#include "signals/ZebSignals.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace juce
{
// The attributes of the plug-in state element: the only ones a restored element brings.
namespace ZebPluginStateAttribute
{
inline constexpr const char* lastPresetRecorded = "LastPresetRecorded";
inline constexpr const char* instantiationVersion = "InstantiationVersion";
inline constexpr const char* midiMap = "MidiMap";
inline constexpr const char* parameterLockStates = "ParameterLockStates";
inline constexpr const char* advancedPaneOpen = "AdvancedPaneOpen";
inline constexpr const char* advancedPaneIsOpen = "AdvancedPaneIsOpen";
inline constexpr std::array<std::string_view, 6> all{lastPresetRecorded,  instantiationVersion, midiMap,
                                                     parameterLockStates, advancedPaneOpen,     advancedPaneIsOpen};
} // namespace ZebPluginStateAttribute

inline bool isPluginStateAttribute(std::string_view name)
{
    return std::find(ZebPluginStateAttribute::all.begin(), ZebPluginStateAttribute::all.end(), name) !=
           ZebPluginStateAttribute::all.end();
}

// What an instance saves beside its parameter values: the preset it last recorded, the version
// that created it, the MIDI map, the parameter lock states and the window's advanced-pane flag,
// as the attributes of one "PluginState" element. Message thread only.
class ZebPluginState : public ZebSignals::Trackable
{
public:
    using LockStates = std::array<bool, parameterCount>;

    // Emitted after a restored element replaced this one.
    ZebSignals::Signal<void()> changed;

    // No preset recorded, created by this version, nothing locked, no MIDI map.
    ZebPluginState();

    const XmlElement& getElement() const { return element; }

    // Replaces the element with the attributes of a restored one that this element has, in their
    // order (other attributes and child elements are left behind), a missing or empty
    // "InstantiationVersion" reading as "3.6.4", then announces the change.
    void restore(const XmlElement& restored);

    void setLastPresetRecorded(const String& uuid);
    String getLastPresetRecorded() const;

    void setParameterLockStates(const LockStates& locked);
    // Read once from the stored text when an element is restored (the text itself is kept as it
    // came and saved again): all unlocked when the text is missing, not a JSON object or nested
    // deeper than deepestStoredNesting; otherwise read in index order up to the first index
    // without a boolean.
    LockStates getParameterLockStates() const { return lockStates; }

    // Writes the map; announces nothing, its callers tell the audio side and the window.
    void setMidiMap(const ZebMidiMap& map);
    ZebMidiMap getMidiMap() const;

    void setAdvancedPaneOpen(bool open);
    // How the window last left the advanced pane; nothing when the window should decide.
    std::optional<bool> getAdvancedPaneOpen() const;

private:
    XmlElement element{"PluginState"};
    // The parsed "MidiMap"; empty until first read or written after a restore.
    mutable std::optional<ZebMidiMap> midiMapCache;
    // The parsed "ParameterLockStates", always that of the element.
    LockStates lockStates{};
};
} // namespace juce
