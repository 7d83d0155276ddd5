/*
 * Keeps a control's shared state and carries it between the parameter, the editor and the painter.
 * Edits leave through sendNormalised, which does not touch displayedValue; setDisplayedValue
 * brings a value in. Data for drawing is written to the painter's staging record and handed over
 * by publish, while markDirty and repaintNeeded ask for a new frame. openGestures counts the begun
 * gestures by source, so that losing the focus or destroying the control can end exactly those
 * still open.
 */
#include "ui/controls/ZebControl.h"

#include "product/ParameterDependencies.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSnapping.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebHitAreas.h"
#include "ui/foundation/ZebScaffold.h"

#include <cmath>

namespace juce
{
namespace
{
// The range must lie on both sides of zero: -12 to 12 is bipolar, 0 to 12 is not, and a discrete
// parameter never is.
bool isBipolarRange(const ParameterSpec& spec)
{
    const ParameterRangeSpec& range = parameterRangeSpecs.at(static_cast<std::size_t>(spec.index));
    return spec.valueKind != ParameterValueKind::discrete && range.minimum < 0.0f && range.maximum > 0.0f;
}

// Milliseconds, hertz on a linear scale and the tempo units.
bool isTempoSyncableSpec(const ParameterSpec& spec)
{
    const auto unit = static_cast<std::int32_t>(spec.unitKind);
    return (spec.unitKind == ParameterUnitKind::hertz && spec.scale != ParameterScale::logarithmic) ||
           spec.unitKind == ParameterUnitKind::milliseconds || unit == 13;
}

// The table's texts are Latin-1.
String fromLatin1(const char* text)
{
    // A Latin-1 byte equals its Unicode code point. The step through unsigned char matters where
    // char is signed: 0xB5 would otherwise widen from -75 instead of 181.
    String result;
    for (const char* c = text; *c != '\0'; ++c)
        result += static_cast<juce_wchar>(static_cast<unsigned char>(*c));
    return result;
}
} // namespace

ZebControl::TapOptions ZebControl::tapOptionsFor(const ParameterSpec& spec)
{
    const bool tap = spec.tapFactor != 0.0f;
    return {tap, tap && spec.controlKind != ParameterControlKind::slider};
}

// bipolar and tempoSyncable are computed from the spec member, so spec must stay declared before
// them in the class. The shown value starts as the parameter's current one, so a first
// setDisplayedValue with the same value does nothing.
ZebControl::ZebControl(ZebAudioParameter& parameterToEdit, unsigned index, Options controlOptions,
                       TapOptions controlTapOptions, ZebInputEnvironment environment)
    : ZebFocusRing(static_cast<int>(index)), ZebKeyHandler(std::move(environment)), parameter(parameterToEdit),
      options(controlOptions), tapOptions(controlTapOptions), parameterIndex(index), spec(parameterSpecs.at(index)),
      bipolar(isBipolarRange(spec)), tempoSyncable(isTempoSyncableSpec(spec)),
      storedTooltip(fromLatin1(spec.displayName)), displayedValue(parameterToEdit.getNormalisedValue())
{
    // The leading :: reaches the free function, which the member map of the same name would hide.
    // Followed parameters get an entry here and start as active.
    const ParameterFlags followed = ::followedParameters(index);
    for (unsigned i = 0; i < parameterCount; ++i)
        if (followed[i])
            followedParameters[i].store(true);
    if (tapOptions.tapTempo)
        tapState = std::make_unique<TapState>(spec);

    addKeyListener(this);
    setIgnoreRepeats(options.ignoreKeyRepeats);
    installPainter(std::make_shared<Painter>(*this, animationCount, &parameterSpecs.at(index), displayedValue.load()));
    setWantsKeyboardFocus(true);
    markDirty();
    repaintNeeded.store(true);
}

ZebControl::~ZebControl()
{
    removeKeyListener(this);
    // count refers to the map's own entry, so the parameter is called directly: the member
    // endGesture would lower count during the loop, and of two open gestures only one would be
    // ended.
    for (const auto& [source, count] : openGestures)
        for (int i = 0; i < count; ++i)
            parameter.endGesture(source);
}

bool ZebControl::setDisplayedValue(float normalised)
{
    if (normalised == displayedValue.load()) // a NaN on either side never compares equal
        return false;
    displayedValue.store(normalised);
    painter->dataMover.staging.value = normalised;
    publish();
    startAnimation(valueAnimation);
    // Comes after the store, so an override that reads getDisplayedValue gets the new value.
    valueChanged();
    markDirty();
    repaintNeeded.store(true);
    return true;
}

void ZebControl::setFromDisplayValue(bool repaint, float display)
{
    const float plain = quantiseDisplayValue(parameterIndex, StepGranularity::fine, display);
    sendNormalised(normalisedValueFromPlain(parameterIndex, plain));
    // The staged value published here is still the old one, unless the send above has already come
    // back through setDisplayedValue.
    if (repaint)
    {
        markDirty();
        repaintNeeded.store(true);
        publish();
    }
}

float ZebControl::normalisedToDisplay(unsigned index, float normalised)
{
    return plainValueFromNormalised(index, normalised);
}

float ZebControl::quantiseNormalised(unsigned index, StepGranularity granularity, float normalised)
{
    return quantiseNormalisedValue(index, granularity, normalised);
}

void ZebControl::refreshEnabledState()
{
    // The plug-in's parameters have no links, so a parameter is enabled by its availability alone.
    const bool isNowEnabled = parameter.isEnabled();
    enabled.store(isNowEnabled);
    setEnabled(isNowEnabled);
    // exchange stores the new flag and answers the former one, so the inactive state is worked out
    // again only on a change. The flags start as false, so a first call for an enabled parameter
    // changes nothing.
    if (disabledBy[parameterIndex].exchange(!isNowEnabled) != !isNowEnabled)
        updateInactiveState();

    const bool lockable = parameterIndex != 0 && spec.role != 1;
    if (lockable != painter->dataMover.staging.lockable)
    {
        painter->dataMover.staging.lockable = lockable;
        publish();
    }
}

// Collects the disabled flags of all parameters but the active flags of the followed ones only,
// and starts the fade when the result flips, in either direction.
void ZebControl::updateInactiveState()
{
    ParameterFlags disablers;
    for (unsigned i = 0; i < parameterCount; ++i)
        disablers[i] = disabledBy[i].load();
    ParameterFlags activeControls;
    for (const auto& [i, active] : followedParameters)
        activeControls[i] = active.load();
    const bool isNowInactive = isControlInactive(parameterIndex, disablers, activeControls);
    if (inactive.exchange(isNowInactive) != isNowInactive)
        startAnimation(inactiveFade);
}

void ZebControl::setLocked(bool locked)
{
    // The first two tests are the reverse of lockable in refreshEnabledState and have to stay in
    // step with it.
    if (parameterIndex == 0 || spec.role == 1 || locked == painter->dataMover.staging.locked)
        return;
    painter->dataMover.staging.locked = locked;
    publish();
}

void ZebControl::setModalDimmed(bool dimmed)
{
    if (dimmed == painter->dataMover.staging.modalDimmed)
        return;
    painter->dataMover.staging.modalDimmed = dimmed;
    publish();
    startAnimation(modalDimFade);
}

void ZebControl::setLanguageAndTheme(std::int32_t language, std::int32_t theme, bool hoverMarkers)
{
    painter->dataMover.staging.language = language;
    painter->dataMover.staging.theme = theme;
    painter->dataMover.staging.hoverMarkers = hoverMarkers;
    if (!hoverMarkers)
        painter->dataMover.staging.hovered = false;
    publish();
    markDirty();
    repaintNeeded.store(true);
}

void ZebControl::setVisible(bool shouldBeVisible)
{
    // The request is kept even while the parameter is hidden, so passing it to setVisible again
    // shows the control once isHidden turns false.
    visibilityRequest = shouldBeVisible;
    Component::setVisible(shouldBeVisible && !parameter.isHidden());
}

bool ZebControl::hitTest(int x, int y)
{
    if (isExcludedFromHits(hitExclusions, static_cast<float>(x), static_cast<float>(y)))
        return false;
    return Component::hitTest(x, y);
}

bool ZebControl::hitValueArea(Point<float> position)
{
    return isInValueArea(spec.valueArea, position.x, position.y);
}

void ZebControl::focusGained(FocusChangeType cause)
{
    if (cause == focusChangedByMouseClick)
        focusTime = now();
    forgetHeldKeys();
    publish();
}

// The typed entry is dropped, not committed. The loop then ends the keyboard gestures that
// releasing the keys left open; pointer gestures are left alone.
void ZebControl::focusLost(FocusChangeType)
{
    if (tapState)
        tapState->disarm();
    cancelTypedEntry();
    releaseAllKeys();
    while (openGestures[ZebAudioParameter::keyboardGesture] > 0)
        endGesture(ZebAudioParameter::keyboardGesture);
    publish();
}

void ZebControl::setEntryText(String text)
{
    if (text == entryText)
        return;
    // Stored before the hook runs, so an override finds the same text in getEntryText. The copy is
    // needed because text is moved into the hook afterwards.
    entryText = text;
    caretPhase.store(0.0f);
    entryTextChanged(std::move(text));
}

String ZebControl::getDisplayName() const
{
    return fromLatin1(spec.displayName);
}

void ZebControl::setStoredTooltip(const String& text)
{
    if (text == storedTooltip)
        return;
    storedTooltip = text;
    if (tooltipShowing)
        setTooltip(storedTooltip);
}

void ZebControl::cancelTypedEntry()
{
    if (options.entryKind == EntryKind::none)
        return;
    setEntryText({});
    // A choice index shows no caret, so its frames need nothing new.
    if (options.entryKind != EntryKind::integerIndex)
    {
        markDirty();
        repaintNeeded.store(true);
        publish();
    }
}

bool ZebControl::deleteLastEntryCharacter()
{
    // Removing the last character of "1" leaves an empty buffer and still answers true; the next
    // call answers false.
    if (options.entryKind == EntryKind::none || options.entryKind == EntryKind::integerIndex || entryText.isEmpty())
        return false;
    setEntryText(entryText.dropLastCharacters(1));
    markDirty();
    repaintNeeded.store(true);
    publish();
    return true;
}

void ZebControl::publish()
{
    // The data goes to the painter before the flag is set, so whoever takes the flag finds it
    // already handed over.
    painter->publish();
    publishNeeded.store(true);
}

void ZebControl::installPainter(std::shared_ptr<Painter> kindPainter)
{
    // The staged state, such as value, theme and lock, moves to the new painter, but the
    // animations do not: a run under way in the old one is not continued. At the first call there
    // is no painter to copy from.
    if (painter)
        kindPainter->dataMover.staging = painter->dataMover.staging;
    painter = std::move(kindPainter);
    setPainter(painter);
    painter->animations.at(tapFlash).setDuration(90.0f);
    publish();
}

void ZebControl::startAnimation(Animation animation)
{
    painter->animations.at(animation).start();
}

void ZebControl::markDirty()
{
    scaffold->markDirty();
}

void ZebControl::sendNormalised(float normalised)
{
    parameter.setValueNotifyingHost(normalised);
}

void ZebControl::resetToDefault()
{
    sendNormalised(normalisedDefaultValue(parameterIndex));
}

void ZebControl::beginGesture(ZebAudioParameter::GestureSource source)
{
    parameter.beginGesture(source);
    ++openGestures[source];
}

void ZebControl::endGesture(ZebAudioParameter::GestureSource source)
{
    int& open = openGestures[source];
    // An end without a matching begin stops here and never reaches the parameter.
    if (open < 1)
        return;
    --open;
    parameter.endGesture(source);
}

int ZebControl::openGestureCount(ZebAudioParameter::GestureSource source) const
{
    // Looks up with find because the method is const and operator[] would insert an entry; a
    // source never used counts as 0.
    const auto found = openGestures.find(source);
    return found == openGestures.end() ? 0 : found->second;
}
} // namespace juce
