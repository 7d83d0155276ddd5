/*
 * Tests the texts that may stand in an entry buffer and turns finished ones into parameter values.
 * While typing goes on, isEntryTextAccepted matches the whole buffer against one of four
 * expressions. A finished text goes through parseEntryValue, where textValue tries the readings
 * from the most specific to the plainest and a value table then turns the result into an index.
 * Choice numbers take their own path through typedChoiceIndex, which looks for an accepted
 * neighbour when the typed choice is refused. A text with no meaning gives an empty optional, not
 * an error.
 */
#include "ui/controls/ZebEntryGrammar.h"

#include "product/ParameterQuantiser.h"
#include "product/ParameterRangeSpec.h"

#include <array>
#include <cmath>
#include <regex>

namespace juce
{
namespace
{
const std::regex& entryExpression(std::int32_t entryKind, bool tempoSyncable)
{
    // Every part is optional, so the unfinished texts that typing passes through, such as "", "-"
    // or "1.", match as well as "1.5k".
    static const std::regex number(R"(^\-?\d*\.?\d*[Kk]?$)");
    static const std::regex tempoNumber(R"(^\-?\d*[\.\/]?\d*[KkTtDd]?$)");
    static const std::regex numberOrNote(R"(^\-?\d*\.?\d*[Kk]?$|^[A-Ga-g][#b]?\-?\d*$)");
    static const std::regex ratio(R"(^\d*\/?\d*$)");
    if (entryKind == 1)
        return tempoSyncable ? tempoNumber : number;
    // The ratio expression is what remains for kind 4; isEntryTextAccepted turns away the kinds
    // that have no expression here.
    return entryKind == 3 ? numberOrNote : ratio;
}

bool hasDigit(const String& text)
{
    return text.containsAnyOf("0123456789");
}

// Note numbers of the naturals C D E F G A B at octave 4.
int naturalNoteNumber(juce_wchar letter)
{
    // Indexed by the distance from "a", so A and B come first although they are the highest notes
    // of the octave. The index is not checked: the letter must be A to G, in either case.
    constexpr std::array<int, 7> fromA{69, 71, 60, 62, 64, 65, 67};
    return fromA[static_cast<std::size_t>(CharacterFunctions::toLowerCase(letter) - 'a')];
}

// The trailing run of digits, negative when a "-" precedes it.
int trailingOctave(const String& text)
{
    // Walks back over the digits, so "C#-1" yields 1 and then -1 for the sign before it. A text
    // that does not end in a digit yields 0.
    int start = text.length();
    while (start > 0 && CharacterFunctions::isDigit(text[start - 1]))
        --start;
    const int octave = text.substring(start).getIntValue();
    return start > 0 && text[start - 1] == '-' ? -octave : octave;
}

// A whole note lasts 240 / tempo seconds. "1/8T" at tempo 120 gives 0.125 * 2/3 = 0.0833 of a
// whole note of 2 s, so 0.1667 s, 166.7 ms or 6 Hz, depending on the unit.
float tempoFractionValue(ParameterUnitKind unit, const StringArray& tokens, double tempo, bool& valid)
{
    float ratio = tokens[0].getFloatValue() / tokens[1].getFloatValue();
    const juce_wchar mark = CharacterFunctions::toUpperCase(tokens[1].getLastCharacter());
    if (mark == 'T')
        ratio = static_cast<float>(ratio * 0.6666666666666666);
    else if (mark == 'D')
        ratio = static_cast<float>(ratio * 1.5);
    const double seconds = ratio * 240.0 / tempo;
    if (unit == ParameterUnitKind::milliseconds)
        return static_cast<float>(seconds * 1000.0);
    if (unit == ParameterUnitKind::hertz)
    {
        // A length of 0, as from "0/4", has no rate; the caller turns the cleared flag into an
        // empty result.
        valid = seconds > 0.0;
        return valid ? static_cast<float>(1.0 / seconds) : 0.0f;
    }
    return static_cast<float>(seconds);
}

std::optional<float> textValue(const ParameterSpec& spec, const String& text, bool tempoSyncable,
                               const KRNChecked<double>& hostTempo)
{
    // The first pattern that matches the whole text wins, and its position in the list is the
    // value.
    for (std::size_t i = 0; i < spec.entryPatterns.size(); ++i)
        if (std::regex_match(text.toStdString(), std::regex(spec.entryPatterns[i])))
            return static_cast<float>(i);

    // Must precede the digit test, since a note such as "g" is complete without a digit.
    if (String("ABCDEFGabcdefg").containsChar(text[0]))
        return noteFrequency(text);
    // Stops texts that the entry accepts but that hold no number, such as "-" or ".".
    if (!hasDigit(text))
        return std::nullopt;
    if (text.containsChar('/'))
    {
        StringArray tokens;
        tokens.addTokens(text, "/", "\"");
        if (tokens.size() != 2)
            return static_cast<float>(text.getDoubleValue());
        // Without a usable tempo the fraction falls through to the plain quotient: "1/4" gives
        // 0.25, and a trailing T or D has no effect.
        if (tempoSyncable && hostTempo.isValid() && hostTempo.value() != 0.0)
        {
            bool valid = true;
            const float value = tempoFractionValue(spec.unitKind, tokens, hostTempo.value(), valid);
            return valid ? std::optional<float>(value) : std::nullopt;
        }
        return tokens[0].getFloatValue() / tokens[1].getFloatValue();
    }
    // Reads what stands before the "k": "1.5k" gives 1500.
    const int k = text.indexOfIgnoreCase("k");
    if (k >= 0)
        return static_cast<float>(text.substring(0, k).getDoubleValue() * 1000.0);
    return static_cast<float>(text.getDoubleValue());
}

// A value of a parameter with a value table: the index of the nearest entry (the lower one on a
// tie); beyond the table the parameter's bound.
float valueTableIndex(const ParameterSpec& spec, float value)
{
    const std::vector<float>& table = spec.valueTable;
    if (value < table.front())
        return spec.minimum;
    if (value > table.back())
        return spec.maximum;
    std::size_t upper = 0;
    // Needs an ascending table that is not empty. The bound tests above ensure that an entry not
    // below the value is found before the end.
    while (table[upper] < value)
        ++upper;
    // With entries 10 and 20, the value 15 stops at 20, finds both distances equal to 5 and goes
    // back to 10.
    if (upper > 0 && value - table[upper - 1] <= table[upper] - value)
        --upper;
    return static_cast<float>(upper);
}
} // namespace

bool isEntryTextAccepted(std::int32_t entryKind, bool tempoSyncable, const String& text)
{
    if (entryKind != 1 && entryKind != 3 && entryKind != 4)
        return false;
    return std::regex_match(text.toStdString(), entryExpression(entryKind, tempoSyncable));
}

std::optional<float> noteFrequency(const String& text)
{
    int note = naturalNoteNumber(text[0]);
    if (text.indexOfChar('#') == 1)
        note += 1;
    else if (text.indexOfChar('b') == 1)
        note -= 1;
    if (hasDigit(text))
    {
        // The table's notes lie in octave 4, hence the 48: "C-1" gives 60 - 48 - 12 = 0 and "B10"
        // gives 71 - 48 + 120 = 143.
        const int octave = trailingOctave(text);
        if (octave >= -1 && octave <= 10)
            note = note - 48 + 12 * octave;
    }
    // An accidental can still push a note past either end, as "Cb-1" does with -1 and "B#10" with
    // 144.
    if (note < 0 || note > 143)
        return std::nullopt;
    return static_cast<float>(440.0 * std::pow(1.0594630943592953, note - 69));
}

std::optional<float> parseEntryValue(const ParameterSpec& spec, const String& text, bool tempoSyncable,
                                     const KRNChecked<double>& hostTempo)
{
    std::optional<float> value = textValue(spec, text, tempoSyncable, hostTempo);
    if (value && !spec.valueTable.empty())
        value = valueTableIndex(spec, *value);
    return value;
}

std::optional<float> typedChoiceIndex(unsigned index, const String& text, const std::function<bool(float)>& accepts)
{
    // The typed "3" means index 2. Zero, negative numbers and texts without a number become index
    // 0 before quantisation.
    const double typed = text.getDoubleValue() - 1.0;
    const float value = quantiseDisplayValue(index, StepGranularity::fine,
                                             typed > 0.0 ? static_cast<float>(typed) : 0.0f);
    if (accepts(value))
        return value;

    const ParameterRangeSpec& range = parameterRangeSpecs.at(index);
    std::optional<float> below, above;
    // Each search walks away from the refused value and stops at its first accepted index or at
    // the end of the range.
    for (float v = value - 1.0f; v >= range.minimum && !below; v -= 1.0f)
        if (accepts(v))
            below = v;
    for (float v = value + 1.0f; v <= range.maximum && !above; v += 1.0f)
        if (accepts(v))
            above = v;
    if (!below || !above)
        return below ? below : above;
    // If 3 is refused and 1 and 5 are accepted, both lie 2 away and the strict comparison picks 5.
    return value - *below < *above - value ? below : above;
}

float largestTypableIndex(const ParameterSpec& spec)
{
    if (spec.lockedValues.empty())
        return spec.maximum;
    // The counter stays one above the index it tests, so the unsigned value can end the loop at 0.
    // With only the last of three values locked, the result is 1.
    for (std::size_t i = spec.lockedValues.size(); i > 0; --i)
        if (!spec.lockedValues[i - 1])
            return static_cast<float>(i - 1);
    return 0.0f;
}
} // namespace juce
