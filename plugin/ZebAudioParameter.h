#pragma once

#include "plugin/ZebAtomicFloatPair.h"
#include "plugin/ZebAudioParameterUI.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

namespace juce
{
// One of the product's 24 parameters, registered with the host under the id "0" … "23". The
// value is stored in plain units (dB, Hz, ms, %, degrees or a choice index), always quantised
// and in range: that is what the engine, the texts, the window, presets and undo see (the window,
// presets and undo normalised to 0..1, computed on demand and cached). The host face and the
// plug-in state hold the normalised value as the host last set it, so a host reads back exactly
// what it wrote, also between the steps of a stepped parameter. Values are read and written from
// any thread without locks; gestures and the window's take run on the message thread.
class ZebAudioParameter : public AudioProcessorParameterWithID, public ZebAudioParameterUI
{
public:
    // Who opened a change gesture. The host hears one begin and one end per stretch of overlapping
    // gestures, whatever mix of sources opened them.
    enum GestureSource : std::int32_t
    {
        pointerGesture = 0,      // mouse and wheel on the controls, the window, the visualisations
        keyboardGesture = 1,     // arrow keys, typed entry, tap tempo
        programmaticGesture = 2, // MIDI-mapped changes reported to the host, dropped files
    };

    // The conversions of convertValue, each with its own cache.
    enum ValueConversion : std::int32_t
    {
        quantisedConversion = 0,
        identityConversion = 1,
        normalisedConversion = 2, // also every other mode
    };

    struct ValueText
    {
        String text;
        bool isSpecialText = false; // the text came from the parameter's special texts
    };

    // `startValue` (plain) becomes the default and, quantised, the current value; one that is not
    // finite gives the table default. An index above 23 fails with std::out_of_range "array::at".
    ZebAudioParameter(unsigned index, float startValue);

    // Host face, in normalised values: the value last set, as set but held to 0..1.
    float getValue() const override;
    // Keeps `normalised` (held to 0..1) for the host face, stores its quantised plain value and
    // raises the changed flag, also when the value stays. Ignored while the parameter is disabled;
    // a value that is not finite keeps the current value. Does not notify the host.
    void setValue(float normalised) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    String getText(float normalised, int maximumLength) const override;
    // The normalised value of a text, neither clamped nor quantised. Every text getText writes
    // reads back as its value: a switch's or a choice's word and a special text (in any case) as
    // the value they name, a number followed by "kHz" or "s" in thousands of the parameter's Hz or
    // ms. Any other text reads by its leading number, whatever follows it; a text without one
    // reads as 0. "nan", a number beyond the range of double, and a number that gives no finite
    // value give the current value.
    float getValueForText(const String& text) const override;
    bool isAutomatable() const override;
    bool isMetaParameter() const override;

    // Window face: the stored plain value, normalised.
    bool takeChangedValue(float& current, float& previous) override;
    float getNormalisedValue() const override;

    void beginGesture(std::int32_t source);
    // Does nothing when no gesture is open.
    void endGesture(std::int32_t source);

    unsigned getIndex() const { return parameterIndex; }
    float getPlainValue() const { return value.load(); }
    // The value before the latest change, for the audio thread.
    float getPreviousAudioValue() const { return previousAudioValue.load(); }
    // Takes the value before the latest change and leaves plain in its place.
    float exchangePreviousAudioValue(float plain) { return previousAudioValue.exchange(plain); }
    // The current value as the quantiser gives it, through the quantised cache.
    float getQuantisedValue() const { return convertValue(quantisedConversion, value.load()); }

    // The plain default, for resets and getDefaultValue; one that is not finite is ignored.
    void setDefaultPlainValue(float plain);
    float getDefaultPlainValue() const { return defaultValue.load(); }

    // Raised by the audio thread when a MIDI-mapped change reached the parameter; taken once.
    void markAudioChangePending() { audioChangePending.store(true); }
    bool takeAudioChangePending() { return audioChangePending.exchange(false); }

    // Channel-layout state, written when playback is prepared: a disabled parameter ignores new
    // values, a hidden one has no control in the window, excluded values may not be chosen.
    void setEnabled(bool isEnabled) { enabled.store(isEnabled); }
    bool isEnabled() const { return enabled.load(); }
    void setHidden(bool isHidden) { hidden.store(isHidden); }
    bool isHidden() const { return hidden.load(); }
    void setExcludedValues(const std::vector<float>& plainValues);

    // Value texts. Pure functions of the parameter table; an index above 23 fails with
    // std::out_of_range "array::at", a value-name index beyond its list with std::out_of_range.
    static ValueText getValueText(unsigned index, bool singleNameAsIs, std::int32_t language, bool keepZeroFormat,
                                  float plain);
    static String getUnitText(unsigned index, bool keepUnitForNames, float plain);
    // Value text, a blank and the unit text (the blank also when the unit is empty).
    String getTextWithUnit(std::int32_t language, float plain) const;

    // The quantised plain value of a normalised value; 0 for an index above 23.
    static float convertFromNormalised(unsigned index, float normalised);
    // `plain` quantised, unchanged or normalised (ValueConversion); the last result of each mode
    // is cached, so repeating a conversion costs one atomic load.
    float convertValue(std::int32_t mode, float plain) const;
    // Not locked, not excluded and within the range; a NaN is not allowed.
    bool isValueAllowed(float plain) const;

private:
    float plainFromHost(float normalised) const;
    bool isLockedValue(float plain) const;

    std::map<std::int32_t, std::int32_t> gestureCounts{
        {pointerGesture, 0}, {keyboardGesture, 0}, {programmaticGesture, 0}};
    std::atomic<bool> audioChangePending{false};
    const unsigned parameterIndex;
    const int numSteps;
    const std::vector<bool> lockedValues;
    const bool automatable;
    std::atomic<float> defaultValue;
    std::unordered_set<float> excludedValues;
    std::atomic<bool> enabled{true};
    std::atomic<bool> hidden{false};
    std::atomic<float> value;
    // The host face's value; agrees with `value` whenever a value is set as the normalised value
    // of a quantised plain value, as every source inside the plug-in does.
    std::atomic<float> hostValue;
    std::atomic<float> previousAudioValue;
    std::atomic<float> previousUIValue;
    mutable ZebAtomicFloatPair quantisedCache;
    mutable ZebAtomicFloatPair identityCache;
    mutable ZebAtomicFloatPair normalisedCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZebAudioParameter)
};
} // namespace juce
