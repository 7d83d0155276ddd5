// The conversions of a parameter between normalised, plain and quantised values, and the test of
// whether a plain value may be chosen. No locks, no allocation: callable on the audio thread.
#include "plugin/ZebAudioParameter.h"

#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

namespace juce
{
float ZebAudioParameter::convertFromNormalised(unsigned index, float normalised)
{
    return plainValueFromNormalised(index, normalised);
}

float ZebAudioParameter::convertValue(std::int32_t mode, float plain) const
{
    ZebAtomicFloatPair& cache = mode == quantisedConversion  ? quantisedCache
                                : mode == identityConversion ? identityCache
                                                             : normalisedCache;
    // A NaN never matches, so it is converted afresh.
    const ZebAtomicFloatPair::Pair cached = cache.load();
    if (cached.first == plain)
        return cached.second;
    const float converted = mode == quantisedConversion  ? quantiseParameterValue(parameterIndex, plain)
                            : mode == identityConversion ? plain
                                                         : normalisedValueFromPlain(parameterIndex, plain);
    cache.store({plain, converted});
    return converted;
}

bool ZebAudioParameter::isLockedValue(float plain) const
{
    // Values far outside the bits are settled before the integer conversion.
    if (lockedValues.empty() || !(plain > -1.0f && plain < static_cast<float>(lockedValues.size()) + 1.0f))
        return false;
    const std::int32_t k = roundHalfAwayFromZero(plain);
    return k >= 0 && static_cast<std::size_t>(k) < lockedValues.size() && lockedValues[static_cast<std::size_t>(k)];
}

bool ZebAudioParameter::isValueAllowed(float plain) const
{
    if (isLockedValue(plain))
        return false;
    if (!excludedValues.empty() && excludedValues.contains(plain + 0.0f))
        return false;
    const ParameterSpec& spec = parameterSpecs.at(parameterIndex);
    return spec.minimum <= plain && plain <= spec.maximum;
}
} // namespace juce
