// The quantised values a parameter stores for the host's normalised values, the conversions it
// caches, and the plain values it allows.
#include "plugin/ZebAudioParameter.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace parameter_quantisation_tests {

namespace
{
namespace Index = ParameterIndex;

// One host value and the float it must settle on. The plain value may lie between grid steps or
// outside the range, while the stored one is compared exactly.
struct QuantiseCase
{
    unsigned index;
    double plain; // the value the host means, reached through its normalised value
    float stored;
};

// Normalised values computed in double precision from the plain values, as a host would hold them.
double normalisedInDouble(unsigned index, double plain)
{
    // The ratios are taken in double so that the only rounding to float is the caller's final
    // cast. On the logarithmic scale 1234 Hz in the range 1000 to 20000 gives ln(1.234) / ln(20),
    // about 0.070. Every other scale is treated as linear, so a case for a parameter with another
    // curve would need a branch of its own.
    const ParameterSpec& spec = parameterSpecs[index];
    if (spec.scale == ParameterScale::logarithmic)
        return std::log(plain / spec.minimum) / std::log(static_cast<double>(spec.maximum) / spec.minimum);
    return (plain - spec.minimum) / (static_cast<double>(spec.maximum) - spec.minimum);
}

TEST(ParameterQuantisation, HostValuesAreStoredOnTheFineGridWithinTheRange)
{
    // The step grows with the value: 5.56 goes to 5.6 but 55.6 to 56, and 1234 goes to 1230 but
    // 12345 to 12300. Values past an end, such as a gain of 13 or an amount of 150.7, stop at that
    // end.
    const QuantiseCase cases[] = {
        {Index::outputGain, 1.04, 1.0f},        {Index::outputGain, 1.06, 1.1f},
        {Index::outputGain, -1.06, -1.1f},      {Index::outputGain, 13.0, 12.0f},
        {Index::lrBalance, 5.56, 5.6f},         {Index::lrBalance, 55.6, 56.0f},
        {Index::lrBalance, -100.4, -100.0f},    {Index::trebleFreq, 1234.0, 1230.0f},
        {Index::trebleFreq, 12345.0, 12300.0f}, {Index::bassFreq, 250.4, 250.0f},
        {Index::amount, 33.6, 34.0f},           {Index::amount, 150.7, 150.0f},
        {Index::crossfeedRealism, 1.4, 1.0f},   {Index::crossfeedRealism, 1.6, 2.0f},
    };
    for (const QuantiseCase& c : cases)
    {
        juce::ZebAudioParameter parameter(c.index, parameterSpecs[c.index].defaultValue);
        parameter.setValue(static_cast<float>(normalisedInDouble(c.index, c.plain)));
        EXPECT_EQ(parameter.getPlainValue(), c.stored) << c.index << " " << c.plain;
        // The static conversion has to agree with what setValue stores for the same normalised
        // value.
        EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(
                      c.index, static_cast<float>(normalisedInDouble(c.index, c.plain))),
                  c.stored);
    }
    // Index 24 is one past the last parameter; this conversion answers 0 for it, whereas the
    // constructor throws.
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(24, 0.5f), 0.0f);
}

TEST(ParameterQuantisation, ConvertValueModes)
{
    const juce::ZebAudioParameter trebleFreq(Index::trebleFreq, 2000.0f);
    // Returning to 1234 after 12345 would expose a cached result that was not replaced, and 25000
    // lies above the range, so identity must pass it through unclamped.
    for (const float plain : {1234.0f, 12345.0f, 1234.0f, 25000.0f})
    {
        EXPECT_EQ(trebleFreq.convertValue(juce::ZebAudioParameter::quantisedConversion, plain),
                  quantiseParameterValue(Index::trebleFreq, plain));
        EXPECT_EQ(trebleFreq.convertValue(juce::ZebAudioParameter::identityConversion, plain), plain);
        EXPECT_EQ(trebleFreq.convertValue(juce::ZebAudioParameter::normalisedConversion, plain),
                  normalisedValueFromPlain(Index::trebleFreq, plain));
        // A mode that is none of the named ones converts like the normalised mode.
        EXPECT_EQ(trebleFreq.convertValue(9, plain), normalisedValueFromPlain(Index::trebleFreq, plain));
    }
    // A NaN is converted afresh each time, never taken from the cache.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(trebleFreq.convertValue(juce::ZebAudioParameter::identityConversion, nan)));
    // Quantising a NaN gives the bottom of the range.
    EXPECT_EQ(trebleFreq.convertValue(juce::ZebAudioParameter::quantisedConversion, nan), 1000.0f);
}

TEST(ParameterQuantisation, QuantisedValueFollowsTheCurrentValue)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    // Each value is already on the grid, so the quantised value must equal it exactly, and a
    // result left from the previous pass would fail.
    for (const float plain : {3.0f, -7.5f, 12.0f})
    {
        outputGain.setValue(normalisedValueFromPlain(Index::outputGain, plain));
        EXPECT_EQ(outputGain.getQuantisedValue(), plain);
    }
}

TEST(ParameterAllowedValues, RangeDecides)
{
    // Both ends, 20 and 1000, belong to the range.
    const juce::ZebAudioParameter bassFreq(Index::bassFreq, 250.0f);
    EXPECT_FALSE(bassFreq.isValueAllowed(0.0f));
    EXPECT_TRUE(bassFreq.isValueAllowed(20.0f));
    EXPECT_TRUE(bassFreq.isValueAllowed(1000.0f));
    EXPECT_FALSE(bassFreq.isValueAllowed(1000.5f));
    EXPECT_FALSE(bassFreq.isValueAllowed(std::numeric_limits<float>::quiet_NaN()));

    const juce::ZebAudioParameter amount(Index::amount, 100.0f);
    for (int plain = 0; plain <= 150; ++plain)
        EXPECT_TRUE(amount.isValueAllowed(static_cast<float>(plain))) << plain;

    // Crossfeed Realism carries locked-value bits, none set.
    const juce::ZebAudioParameter realism(Index::crossfeedRealism, 2.0f);
    // Values like 1e30 do not fit an integer, so the range has to refuse them before any bit is
    // looked up by value.
    for (const float plain : {0.0f, 1.0f, 2.0f, 1.0e30f, -1.0e30f})
        EXPECT_EQ(realism.isValueAllowed(plain), plain >= 0.0f && plain <= 2.0f) << plain;
}

TEST(ParameterAllowedValues, ExcludedValuesAreRefused)
{
    juce::ZebAudioParameter midGain(Index::midGain, 0.0f);
    // Excluded values compare as numbers, so listing -0.0 refuses both zeros.
    midGain.setExcludedValues({-0.0f, 6.0f});
    EXPECT_FALSE(midGain.isValueAllowed(0.0f));
    EXPECT_FALSE(midGain.isValueAllowed(-0.0f));
    EXPECT_FALSE(midGain.isValueAllowed(6.0f));
    EXPECT_TRUE(midGain.isValueAllowed(5.9f));
    // A new list replaces the old one, so an empty list lifts the exclusions.
    midGain.setExcludedValues({});
    EXPECT_TRUE(midGain.isValueAllowed(6.0f));
}
} // namespace

}  // namespace parameter_quantisation_tests
