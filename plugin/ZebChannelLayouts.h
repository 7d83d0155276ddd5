#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <utility>

// The channel layouts the system names by id (0 mono, 1 stereo, … 24 9.1.6; -1 for none) and
// their conversion to and from JUCE's channel sets. The instance supports stereo in, stereo out.

// The set of the id's row; the empty set for an id outside 0..24.
juce::AudioChannelSet channelSetForLayoutId(std::int32_t id);

// The first id whose set holds exactly the given channels; -1 when none does (the empty set too).
std::int32_t layoutIdForChannelSet(const juce::AudioChannelSet& channels);

// The (input, output) ids of the buses an instance starts with: (1, 1), stereo in and out.
std::pair<std::int32_t, std::int32_t> defaultLayoutIds();

// Stereo main input and stereo main output; everything else, a missing or disabled bus included,
// is refused.
bool isSupportedBusesLayout(const juce::AudioProcessor::BusesLayout& layout);
