#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

class ZebPresetController;

// The normalised values of parameters together with the preset to reselect when they are put
// back: the two sides of an undo action and the contents of an A/B slot.
struct StateSnapshot
{
    using Entry = std::pair<int, float>; // parameter index, normalised value

    StateSnapshot(juce::AudioProcessor& owner, std::weak_ptr<ZebPresetController> store)
        : processor(&owner), presetController(std::move(store))
    {
    }

    // Appends every parameter's current value, names the preset and takes the store's modified
    // flag.
    void capture(const juce::String& uuid);
    // Sets the stored values, notifying the host and every listener, then reselects the preset
    // with its modified flag; without a preset, restores only the modified flag.
    void apply() const;

    // The store's modified flag, or true when the store is gone.
    bool storeModifiedFlag() const;
    // Appends the parameter's current value.
    void append(int index);
    // Records the parameter's current value over its entry, or appends it.
    void record(int index);
    // The parameter's entry; nullptr when there is none.
    const Entry* find(int index) const;

    juce::AudioProcessor* processor;
    // In the order they were recorded.
    std::vector<Entry> values;
    // Empty for a plain parameter edit.
    juce::String presetUuid;
    bool presetModified = true;
    std::weak_ptr<ZebPresetController> presetController;
};
