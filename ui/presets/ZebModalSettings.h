#pragma once

// A request for a form of the window's modal layer: whether the user may dismiss the form, and
// values by key (the preset action, name, note, uuid and make-default flag). The preset browser
// builds and reads these; the editor's modal viewer and modal state carry them. Message thread.

#include <juce_core/juce_core.h>

#include <map>

namespace juce
{
struct ZebModalSettings
{
    enum SettingsKey : int
    {
        actionKey = 0,
        nameKey = 1,
        noteKey = 2,
        uuidKey = 3,
        makeDefaultKey = 4,
    };

    enum PresetAction : int
    {
        createPreset = 0,
        updatePreset = 1,
        editPreset = 2,
        deletePreset = 3,
        replacePreset = 4,
    };

    bool dismissable = false;
    std::map<int, var> values;

    // A dismissable request for a preset action (PresetAction).
    static ZebModalSettings forAction(int action);
    // Stores the text under the key, replacing what was there.
    void set(int key, const String& text);
    // Flags equal, and the same keys with equal values.
    bool operator==(const ZebModalSettings& other) const;
};
} // namespace juce
