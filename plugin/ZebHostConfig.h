#pragma once

#include "dsp/KRNAbstractDSP.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The configuration the host prepares the processor for, as the processing unit is built for it:
// block size and sample rate, the main buses' channel counts and layout ids, the input channels'
// types and the plug-in format.
KRNAbstractDSP::HostConfig hostConfigFor(const juce::AudioProcessor& processor, double sampleRate,
                                         int maximumBlockSize);

// Every field equal; a sample rate that is not a number never equals another, so a host that
// reports none gets a new unit at every preparation.
bool sameHostConfig(const KRNAbstractDSP::HostConfig& a, const KRNAbstractDSP::HostConfig& b);

// The engine's code of a JUCE channel type: types 1 … 23 and 27 keep their number, the top-side
// and the rear-top pairs trade places, every other type is 0.
int inputChannelCode(juce::AudioChannelSet::ChannelType type);
