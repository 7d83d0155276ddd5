#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The names the instance gives the host: its display name, and ever shorter ones, longest first,
// for hosts with little room.
juce::String processorName();
juce::StringArray alternateProcessorNames();

// The name of the instance's one program as the format shows it: unnamed for the Audio Unit and
// unknown hosts; "Default" where the format's hosts and validators require a name (VST3's program
// list, the preset LV2 lists in its manifest).
juce::String programName(juce::AudioProcessor::WrapperType format);

// The id under which the host knows parameter `index`: "0" … "23"; under LV2 "p00" … "p23", since
// an LV2 parameter is named in Turtle, where JUCE's wrapper turns a leading digit into "_" and
// would give ten parameters one name, and LV2 hosts list parameters sorted by id.
juce::String parameterIdFor(unsigned index, juce::AudioProcessor::WrapperType format);
