/*
 * Implements a host-facing parameter that keeps both the normalised number the host sent and the
 * plain value converted from it. setValue updates the two and raises a changed flag, which
 * takeChangedValue consumes to report the current and previous values in normalised form. Gestures
 * from several sources are counted so that the host sees them as one.
 */
#include "plugin/ZebAudioParameter.h"

#include "plugin/ZebProcessorNames.h"
#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace juce
{
namespace
{
const ParameterSpec& specOf(unsigned index)
{
    // The checked access throws for an index outside the table instead of reading past it.
    return parameterSpecs.at(index);
}

float finiteOrTableDefault(unsigned index, float plain)
{
    return std::isfinite(plain) ? plain : specOf(index).defaultValue;
}

int stepCount(const ParameterSpec& spec)
{
    // Step counts are truncated, so 2.9 becomes 2; anything below 2, NaN included, gives 1.
    return spec.steps >= 2.0f ? static_cast<int>(spec.steps) : 1;
}

// Hosts speak in 0..1; a value beyond is held at the nearer end, as the plain value is.
float unitClamped(float normalised)
{
    return std::clamp(normalised, 0.0f, 1.0f);
}

std::int32_t openGestures(const std::map<std::int32_t, std::int32_t>& counts)
{
    return std::accumulate(counts.begin(), counts.end(), std::int32_t{0},
                           [](std::int32_t sum, const auto& entry) { return sum + entry.second; });
}
} // namespace

// Later initialisers read earlier members: value needs defaultValue, and hostValue needs value.
// Members are initialised in declaration order, so the class must declare them in that order.
ZebAudioParameter::ZebAudioParameter(unsigned index, float startValue)
    // The format being built is known while its wrapper creates the instance.
    : AudioProcessorParameterWithID(
          ParameterID{parameterIdFor(index, PluginHostType::jucePlugInClientCurrentWrapperType),
                      specOf(index).versionHint},
          String::fromUTF8(specOf(index).displayName)),
      parameterIndex(index), numSteps(stepCount(specOf(index))), lockedValues(specOf(index).lockedValues),
      automatable(specOf(index).valueKind != ParameterValueKind::notAutomatable),
      defaultValue(finiteOrTableDefault(index, startValue)), value(quantiseParameterValue(index, defaultValue.load())),
      hostValue(unitClamped(normalisedValueFromPlain(index, value.load()))), previousAudioValue(value.load()),
      // The window's first take of an unchanged value reports it as its own previous value.
      previousUIValue(value.load()),
      quantisedCache({defaultValue.load(), quantiseParameterValue(index, defaultValue.load())}),
      identityCache({defaultValue.load(), defaultValue.load()}),
      normalisedCache({defaultValue.load(), normalisedValueFromPlain(index, defaultValue.load())})
{
}

float ZebAudioParameter::getValue() const
{
    // Returns the host's own number, clamped, not one recomputed from the plain value, so the host
    // reads back what it set.
    return hostValue.load();
}

float ZebAudioParameter::plainFromHost(float normalised) const
{
    // A value that is not finite never reaches the engine: the parameter keeps what it holds.
    return std::isfinite(normalised) ? convertFromNormalised(parameterIndex, normalised) : value.load();
}

void ZebAudioParameter::setValue(float normalised)
{
    if (!enabled.load())
        return;
    const float plain = plainFromHost(normalised);
    if (std::isfinite(normalised))
        hostValue.store(unitClamped(normalised));
    // The exchange yields the old value in the same step. The previous values move only on a real
    // change, so a repeated value does not overwrite them.
    const float old = value.exchange(plain);
    if (plain != old)
    {
        previousAudioValue.store(old);
        previousUIValue.store(old);
    }
    // Raised last, so whoever sees the flag finds the new value in place, and raised even when the
    // value stayed the same.
    changed.store(true);
}

float ZebAudioParameter::getDefaultValue() const
{
    const float normalised = normalisedValueFromPlain(parameterIndex, defaultValue.load());
    if (normalised >= 1.0f)
        return 1.0f;
    // NaN fails both comparisons and ends up as 0.
    return normalised > 0.0f ? normalised : 0.0f;
}

int ZebAudioParameter::getNumSteps() const
{
    return numSteps;
}

bool ZebAudioParameter::isDiscrete() const
{
    return specOf(parameterIndex).valueKind == ParameterValueKind::discrete;
}

bool ZebAudioParameter::isAutomatable() const
{
    return automatable;
}

bool ZebAudioParameter::isMetaParameter() const
{
    // No parameter of this product drives others.
    return false;
}

bool ZebAudioParameter::takeChangedValue(float& current, float& previous)
{
    // The flag is cleared before the value is read, so a set arriving afterwards raises it again
    // for the next take.
    if (!changed.exchange(false))
        return false;
    // Plain values going 2, 5, 7 between takes report 5 as previous. Storing 7 here makes a later
    // set of 7 report 7 for both.
    const float old = previousUIValue.exchange(value.load());
    previous = convertValue(normalisedConversion, old);
    current = getNormalisedValue();
    return true;
}

float ZebAudioParameter::getNormalisedValue() const
{
    return convertValue(normalisedConversion, value.load());
}

void ZebAudioParameter::beginGesture(std::int32_t source)
{
    // Read before counting this gesture, since only the first open one is announced. If sources 1
    // and 2 begin and then 1 ends, the host hears nothing more until 2 ends.
    const bool open = openGestures(gestureCounts) > 0;
    ++gestureCounts[source];
    if (!open && isAutomatable())
        beginChangeGesture();
}

void ZebAudioParameter::endGesture(std::int32_t source)
{
    if (openGestures(gestureCounts) < 1)
        return;
    std::int32_t& count = gestureCounts[source];
    // Held at 0, so a source ending a gesture it never began cannot cancel out another source's
    // open one.
    count = count > 1 ? count - 1 : 0;
    if (openGestures(gestureCounts) > 0)
        return;
    if (isAutomatable())
        endChangeGesture();
}

void ZebAudioParameter::setDefaultPlainValue(float plain)
{
    // A default that is not finite is ignored; the current value is left alone either way.
    if (std::isfinite(plain))
        defaultValue.store(plain);
}

void ZebAudioParameter::setExcludedValues(const std::vector<float>& plainValues)
{
    excludedValues.clear();
    for (const float plain : plainValues)
        excludedValues.insert(plain + 0.0f); // -0 and +0 are one value
}
} // namespace juce
