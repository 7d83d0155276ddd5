#pragma once

#include "dsp/KRNChecked.h"
#include "product/ParameterRangeSpec.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// Which preset file a preset or section came from; the browser reorders only user sections.
enum PresetKind : int
{
    factoryPresetKind = 0,
    userPresetKind = 1,
};

// One preset as the store lists it.
struct PresetRecord
{
    // Index into the store's sections of the section the preset was read in.
    std::uint32_t section = 0;
    juce::String name;
    juce::String note;
    juce::String uuid;
    // Normalised by parameter index; invalid where the preset stores no value. Not clamped: a
    // stored value outside the parameter's range is limited only when the preset is applied.
    std::array<KRNChecked<float>, parameterCount> values{};
    int kind = factoryPresetKind;
};

// One section of the preset list: the presets firstPreset .. endPreset - 1.
struct PresetSection
{
    juce::String name;
    // Open in the browser; survives reloads by name.
    bool expanded = false;
    std::uint32_t firstPreset = 0;
    std::uint32_t presetCount = 0;
    std::uint32_t endPreset = 0;
    int kind = factoryPresetKind;
};

// One of the files the store reads, in reading order.
struct PresetFile
{
    int kind = factoryPresetKind;
    juce::File path;
};
