/*
 * Turns typed characters and tempo taps into parameter values. Characters collect in entryText
 * until commitTypedEntry parses and applies them; a typed choice number can also commit without a
 * closing key, either at once or from advanceTypedEntry, which the frame update calls. The result
 * of handleTypedCharacter tells keyDown whether the key was used up.
 */
#include "ui/controls/ZebControl.h"

#include "ui/controls/ZebEntryGrammar.h"

namespace juce
{
namespace
{
// A typed choice number waits this long for a further digit.
constexpr std::int64_t choiceDigitWaitMs = 250;
} // namespace

bool ZebControl::handleTypedCharacter(juce_wchar character)
{
    if (character == 0)
        return false;
    // Both shortcuts act only before an entry has started; later the same characters go through
    // the grammar check below.
    if (entryText.isEmpty())
    {
        if (character == '`')
        {
            commitTypedEntry();
            moveKeyboardFocusToSibling(false);
            return true;
        }
        if ((character == 't' || character == 'T') && tapState)
        {
            tapTempo(TapState::key, static_cast<double>(inputEnvironment().wallClock()));
            return true;
        }
    }

    if (options.entryKind == EntryKind::integerIndex && CharacterFunctions::isDigit(character))
    {
        setEntryText(entryText + String::charToString(character));
        typedEntryEdited();
        if (largestTypableIndex(spec) >= 9.0f)
        {
            // A second digit may follow: the frame update commits once the digits stop.
            integerEntryPending = true;
            // Each digit restarts the wait: "1" and then "2" 200 ms later commit together as "12",
            // once more than 250 ms have passed since the "2".
            integerEntryTime = now();
        }
        else
        {
            commitTypedEntry();
        }
        return true;
    }

    if (entryText.isEmpty() && CharacterFunctions::isWhitespace(character))
        return false;
    const String extended = entryText + String::charToString(character);
    // The whole extended text is tested, not the character alone, so what may be typed next
    // depends on what is already there.
    if (isEntryTextAccepted(static_cast<std::int32_t>(options.entryKind), tempoSyncable, extended))
    {
        setEntryText(extended);
        typedEntryEdited();
        return true;
    }
    // A refused character is still used up while an entry is open, and is left to others when
    // there is none.
    return entryText.isNotEmpty();
}

void ZebControl::typedEntryEdited()
{
    markDirty();
    repaintNeeded.store(true);
}

bool ZebControl::commitTypedEntry()
{
    if (entryText.isEmpty() || options.entryKind == EntryKind::none)
        return false;

    if (options.entryKind == EntryKind::integerIndex)
    {
        const std::optional<float> choice = typedChoiceIndex(
            parameterIndex, entryText, [this](float plain) { return parameter.isValueAllowed(plain); });
        integerEntryPending = false;
        setEntryText({});
        if (choice)
        {
            applyTypedValue(*choice);
            startAnimation(commitFlash);
        }
        // Used up even if no choice matched; the typed digits are dropped either way.
        return true;
    }

    // Parsed before the entry is cancelled, because the parse needs entryText.
    const std::optional<float> value = parseEntryValue(spec, entryText, tempoSyncable, hostTempo);
    cancelTypedEntry();
    if (!value)
        return false;
    applyTypedValue(*value);
    return true;
}

void ZebControl::applyTypedValue(float display)
{
    beginGesture(ZebAudioParameter::keyboardGesture);
    setFromDisplayValue(true, display);
    // An output parameter keeps its gesture open.
    if (spec.role != 1)
        endGesture(ZebAudioParameter::keyboardGesture);
}

bool ZebControl::advanceTypedEntry()
{
    if (options.entryKind == EntryKind::integerIndex)
    {
        if (integerEntryPending && now() - integerEntryTime > choiceDigitWaitMs)
        {
            commitTypedEntry();
            // Cleared here as well, since commitTypedEntry returns early on an empty entry and
            // leaves the flag set.
            integerEntryPending = false;
        }
        return false;
    }
    return options.entryKind != EntryKind::none && entryText.isNotEmpty();
}

void ZebControl::tapTempo(std::int32_t source, double milliseconds)
{
    if (!tapState)
        return;
    // Callers pass milliseconds, the tap state takes seconds: 500 ms becomes 0.5. Without an
    // interval or a value from it, no gesture is opened.
    const std::optional<double> interval = tapState->tap(source, milliseconds * 0.001);
    if (!interval)
        return;
    const std::optional<float> value = tappedValue(spec, *interval);
    if (!value)
        return;
    startAnimation(tapFlash);
    beginGesture(ZebAudioParameter::keyboardGesture);
    setFromDisplayValue(false, *value);
    endGesture(ZebAudioParameter::keyboardGesture);
}
} // namespace juce
