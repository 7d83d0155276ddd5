#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace juce
{
class ZebAudioProcessor;
}

// The entry points that take bytes from outside the plug-in, each fed one input and checked for
// what it must leave behind beyond not crashing. A check returns the rules the input broke, one
// line each, or an empty text. The fuzzing harnesses and the regression replay test share them.
// Message thread only; the checks that need files keep them in the folder they are given.

// The host's state bytes, restored into a processor: every parameter finite and in its range
// afterwards, a refused state changes nothing, and the state the processor then saves restores to
// the same bytes.
std::string checkHostState(juce::ZebAudioProcessor& processor, const juce::MemoryBlock& input);

// The bytes as the user preset file (factoryFile false) or as the factory preset file of a store
// whose other file is missing: loading lets no exception out, no preset holds a value that is not
// finite, and selecting each preset leaves every parameter finite and in its range.
std::string checkPresetFile(const juce::File& folder, const juce::MemoryBlock& input, bool factoryFile);

// A short script of preset operations run on a user file: the first byte holds the number of
// operations (up to 7), two bytes follow per operation, the rest is the file's text. Besides the
// rules of checkPresetFile after each operation: only std::runtime_error leaves an operation, a
// new preset is listed after its save, and a file set aside by a save keeps the original bytes.
std::string checkPresetOperations(const juce::File& folder, const juce::MemoryBlock& input);

// The MIDI map's stored text: every entry read can stand in a map, the map's own text reads back
// to the same map, and the audio side's map finds each entry.
std::string checkMidiMapText(const juce::MemoryBlock& input);

// A text typed for a parameter (the first byte picks the parameter, the rest is the text) and
// the same text as a number for the render tool: the parameter takes a finite value within its
// range, and a number read is finite.
std::string checkParameterText(const juce::MemoryBlock& input);

// A pasted settings text, the bytes as the clipboard hands them over, applied to the processor:
// every parameter finite and in its range afterwards, the settings text of the values it left
// reads back to the same values (the master switch to its default), and undoing both pastes
// brings back the values before them.
std::string checkSettingsPaste(juce::ZebAudioProcessor& processor, const juce::MemoryBlock& input);

// The bytes as a WAV file for the render tool: reading lets only std::runtime_error out, and
// what it gives has one or two channels, no more samples than the file has bytes, finite samples
// and a sample rate the plug-in runs at.
std::string checkWavFile(const juce::File& folder, const juce::MemoryBlock& input);

// The preference file of the maker's or the product's domain as the window finds it when it opens
// (the first byte: bits 0 to 2 what stands at the file's place, modulo 5: a file, a link to a
// file, a folder, a FIFO, a link to /dev/zero; bit 3 the product's domain rather than the
// maker's; the rest is the text), under a configuration folder in the given one. Every preference
// value is one the window can use; nothing at the file's place is replaced by something else; of
// a file that holds a preference document, every key the window does not own keeps its value and
// the rewrite grows no more than a hundredfold; any other text is set aside whole. Sets
// XDG_CONFIG_HOME.
std::string checkPreferenceFile(const juce::File& folder, const juce::MemoryBlock& input);
