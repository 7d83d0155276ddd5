#pragma once

#include <juce_core/juce_core.h>

// What undo snapshots and A/B slots need of the preset store: its modified flag, and reselecting
// a preset without recording undo or applying its values.
class ZebPresetSelection
{
public:
    virtual ~ZebPresetSelection() = default;

    virtual bool isPresetModified() const = 0;
    // Sets the modified flag and announces it when it changed.
    virtual void restoreModifiedFlag(bool modified) = 0;
    // Reselects the preset with that uuid with its modified flag; nothing when none has it.
    virtual void restoreSelection(const juce::String& uuid, bool wasModified) = 0;
};
