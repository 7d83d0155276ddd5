#pragma once

#include "plugin/ZebMidiMap.h"
#include "product/ParameterRangeSpec.h"
#include "signals/ZebSignals.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace juce
{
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

    // Replaces the element with a copy of a restored one, whose missing or empty
    // "InstantiationVersion" reads as "3.6.4", then announces the change.
    void restore(const XmlElement& restored);

    void setLastPresetRecorded(const String& uuid);
    String getLastPresetRecorded() const;

    void setParameterLockStates(const LockStates& locked);
    // All unlocked when the stored text is missing or not a JSON object; otherwise read in index
    // order up to the first index without a boolean.
    LockStates getParameterLockStates() const;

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
};
} // namespace juce
