#pragma once

#include "dsp/KRNChecked.h"
#include "product/ParameterSpec.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace juce
{
// The typed-entry grammar of the controls: which texts may stand in the entry buffer while a
// value is typed, and the value a finished text stands for. Entry kinds: 0 none, 1 number, 2
// integer index (digits only, checked by the control), 3 number or note name, 4 ratio.

// Whether the whole text may be typed for the entry kind; a tempo-syncable number also takes
// tempo fractions ("1/4", "1/8T", "1/4D"). The expressions are compiled once per process.
bool isEntryTextAccepted(std::int32_t entryKind, bool tempoSyncable, const String& text);

// The frequency of a note name such as "A4", "C#3", "Bb-1" or "g" (octave 4): equal temperament
// with A4 at 440 Hz. Nothing outside the notes 0 (C-1) to 143.
std::optional<float> noteFrequency(const String& text);

// The value a typed number, note name, fraction or ratio stands for, before quantisation: the
// parameter's own patterns first, then a note name, a tempo fraction (seconds, milliseconds or
// hertz by the unit, when the host tempo is known and not 0), a ratio, a number with "k" for
// thousands, a plain number. Values of a parameter with a value table become the index of the
// nearest entry. Nothing for a text without a digit or an impossible note or rate.
std::optional<float> parseEntryValue(const ParameterSpec& spec, const String& text, bool tempoSyncable,
                                     const KRNChecked<double>& hostTempo);

// For a typed choice number (counted from 1): the choice index to take. When the parameter
// refuses the typed one, the nearest accepted index below or above (the upper one on a tie);
// nothing when none is accepted. `accepts` tests a plain value.
std::optional<float> typedChoiceIndex(unsigned index, const String& text, const std::function<bool(float)>& accepts);

// The largest choice index that typing may still reach: the highest unlocked index when the
// parameter has locked-value bits, else its maximum; 0 when every index is locked.
float largestTypableIndex(const ParameterSpec& spec);
} // namespace juce
