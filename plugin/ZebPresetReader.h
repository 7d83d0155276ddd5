#pragma once

#include "plugin/ZebPresetRecords.h"

#include <nlohmann/json.hpp>

#include <vector>

// The main bus channel counts against which a preset's "channels" list is checked.
struct PresetChannelCounts
{
    int inputs = 0;
    int outputs = 0;
};

// Where the presets of one file go: appended after what earlier files gave.
struct PresetLists
{
    std::vector<PresetSection>& sections;
    std::vector<PresetRecord>& presets;
    // The "favorite" texts of the files, in reading order.
    std::vector<juce::String>& favourites;
};

// Reads the product key's member of one preset document into the lists: its favourite, then each
// section with its presets. A member of the wrong type ends the reading with an exception; what
// was appended before stays, and the section being read gets no entry.
void readPresetDocument(const nlohmann::json& product, int kind, PresetChannelCounts channels, PresetLists lists);

// Whether readPresetDocument reads the product member of a user file's document to its end: a
// save into a document it stops in would write presets that are never listed. A document without
// the member has nothing to read and counts as read whole.
bool readsWholeUserDocument(const nlohmann::json& document, PresetChannelCounts channels);
