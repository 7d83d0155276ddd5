// A parameter's identity towards the host, its stored plain value, the value a host reads back and
// the normalised value the window sees, the window's take of changes, and values from hosts that
// are not numbers.
#include "plugin/ZebAudioParameter.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace parameter_value_tests {

namespace
{
namespace Index = ParameterIndex;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

float normalised(unsigned index, float plain)
{
    return normalisedValueFromPlain(index, plain);
}

TEST(ParameterIdentity, IdsNamesAndFlagsComeFromTheTable)
{
    const std::vector<unsigned> discrete{0, 5, 6, 7, 8, 11, 17, 18, 19};
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const ParameterSpec& spec = parameterSpecs[index];
        const juce::ZebAudioParameter parameter(index, spec.defaultValue);
        EXPECT_EQ(parameter.getParameterID(), juce::String(index));
        EXPECT_EQ(parameter.getVersionHint(), spec.versionHint);
        EXPECT_EQ(parameter.getName(100), juce::String::fromUTF8(spec.displayName));
        EXPECT_EQ(parameter.getLabel(), "");
        EXPECT_EQ(parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ(parameter.isDiscrete(), std::find(discrete.begin(), discrete.end(), index) != discrete.end())
            << index;
        EXPECT_TRUE(parameter.isAutomatable());
        EXPECT_FALSE(parameter.isMetaParameter());
        EXPECT_FALSE(parameter.isBoolean());
        EXPECT_EQ(parameter.getNumSteps(), static_cast<int>(spec.steps)) << index;
        EXPECT_EQ(parameter.getPlainValue(), spec.defaultValue);
        EXPECT_FLOAT_EQ(parameter.getValue(), normalisedDefaultValue(index));
    }
    EXPECT_EQ(juce::ZebAudioParameter(Index::masterOnOff, 1.0f).getNumSteps(), 2);
    EXPECT_EQ(juce::ZebAudioParameter(Index::crossfeedRealism, 2.0f).getNumSteps(), 3);
    EXPECT_THROW(juce::ZebAudioParameter(24, 0.0f), std::out_of_range);
}

TEST(ParameterValue, StoresTheQuantisedPlainValueAndShowsItNormalised)
{
    juce::ZebAudioParameter trebleFreq(Index::trebleFreq, 2000.0f);
    trebleFreq.setValue(normalised(Index::trebleFreq, 12345.0f));
    EXPECT_EQ(trebleFreq.getPlainValue(), 12300.0f);
    EXPECT_EQ(trebleFreq.getNormalisedValue(), normalised(Index::trebleFreq, 12300.0f));
    // Beyond 0..1 the value stops at the range's ends.
    trebleFreq.setValue(1.5f);
    EXPECT_EQ(trebleFreq.getPlainValue(), 20000.0f);
    trebleFreq.setValue(-3.0f);
    EXPECT_EQ(trebleFreq.getPlainValue(), 1000.0f);
    trebleFreq.setValue(1.0e30f);
    EXPECT_EQ(trebleFreq.getPlainValue(), 20000.0f);
}

// What a host writes, what it reads back, and the plain value the engine and the window get.
struct HostCase
{
    unsigned index;
    float written;
    float readBack;
    float plain;
};

const HostCase hostCases[] = {
    // Stepped parameters keep the host's value between their steps and store the nearer step.
    {Index::masterOnOff, 0.5645f, 0.5645f, 1.0f},
    {Index::masterOnOff, 0.4f, 0.4f, 0.0f},
    {Index::mono, 0.51f, 0.51f, 1.0f},
    {Index::hqMode, 0.7f, 0.7f, 1.0f},
    {Index::crossfeedRealism, 0.2f, 0.2f, 0.0f},
    {Index::crossfeedRealism, 0.3f, 0.3f, 1.0f},
    {Index::crossfeedRealism, 0.8f, 0.8f, 2.0f},
    // 1 reads back as 1, though the top of Treble Freq normalises to a hair below it.
    {Index::trebleFreq, 1.0f, 1.0f, 20000.0f},
    {Index::trebleFreq, normalised(Index::trebleFreq, 12345.0f), normalised(Index::trebleFreq, 12345.0f), 12300.0f},
    // Beyond 0..1 the host reads the nearer end.
    {Index::trebleFreq, 1.5f, 1.0f, 20000.0f},
    {Index::trebleFreq, 1.0e30f, 1.0f, 20000.0f},
    {Index::trebleFreq, -3.0f, 0.0f, 1000.0f},
    {Index::amount, 0.0f, 0.0f, 0.0f},
};

TEST(ParameterHostValue, HostReadsBackWhatItWroteWhileThePlainValueKeepsToItsStep)
{
    for (const HostCase& c : hostCases)
    {
        juce::ZebAudioParameter parameter(c.index, parameterSpecs[c.index].defaultValue);
        parameter.setValue(c.written);
        EXPECT_EQ(parameter.getValue(), c.readBack) << c.index << " " << c.written;
        EXPECT_EQ(parameter.getPlainValue(), c.plain) << c.index << " " << c.written;
        EXPECT_EQ(parameter.getNormalisedValue(), normalised(c.index, c.plain)) << c.index << " " << c.written;
    }
}

TEST(ParameterHostValue, EveryParameterReadsBackEveryValueInZeroToOne)
{
    const float written[] = {0.0f, 1.0f, 0.5645f, 0.25f, 0.3333333f, 0.999f, 1.0e-7f, 0.5f, 0.7071f};
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        juce::ZebAudioParameter parameter(index, parameterSpecs[index].defaultValue);
        for (const float x : written)
        {
            parameter.setValue(x);
            EXPECT_EQ(parameter.getValue(), x) << index << " " << x;
            // The stored value is the step nearest to what the host asked for, inside the range.
            const float plain = parameter.getPlainValue();
            EXPECT_EQ(plain, plainValueFromNormalised(index, x)) << index << " " << x;
            EXPECT_EQ(quantiseParameterValue(index, plain), plain) << index << " " << x;
            EXPECT_TRUE(parameter.isValueAllowed(plain)) << index << " " << x;
            EXPECT_EQ(parameter.getNormalisedValue(), normalised(index, plain)) << index << " " << x;
        }
    }
}

TEST(ParameterValue, ValuesThatAreNotFiniteKeepTheCurrentValue)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    const float hostValue = normalised(Index::outputGain, 4.5f);
    outputGain.setValue(hostValue);
    for (const float bad : {nan, infinity, -infinity})
    {
        outputGain.setValue(bad);
        EXPECT_EQ(outputGain.getPlainValue(), 4.5f);
        EXPECT_EQ(outputGain.getValue(), hostValue);
        EXPECT_EQ(outputGain.getText(bad, 100), "4.5 dB");
    }
    // A start value that is not finite gives the table default, a default that is not finite is ignored.
    juce::ZebAudioParameter bassFreq(Index::bassFreq, nan);
    EXPECT_EQ(bassFreq.getPlainValue(), parameterSpecs[Index::bassFreq].defaultValue);
    bassFreq.setDefaultPlainValue(infinity);
    EXPECT_EQ(bassFreq.getDefaultPlainValue(), parameterSpecs[Index::bassFreq].defaultValue);
}

TEST(ParameterValue, StartValueIsTheDefaultAndIsStoredQuantised)
{
    juce::ZebAudioParameter bassGain(Index::bassGain, 1.04f);
    EXPECT_EQ(bassGain.getDefaultPlainValue(), 1.04f);
    EXPECT_EQ(bassGain.getPlainValue(), 1.0f);
    EXPECT_EQ(bassGain.getPreviousAudioValue(), 1.0f);
}

TEST(ParameterValue, DefaultValueNeverLeavesZeroToOne)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    const float cases[][2] = {{-100.0f, 0.0f},
                              {100.0f, 1.0f},
                              {-6.0f, normalised(Index::outputGain, -6.0f)},
                              {nan, normalised(Index::outputGain, -6.0f)}};
    for (const auto& [plainDefault, expected] : cases)
    {
        outputGain.setDefaultPlainValue(plainDefault);
        EXPECT_EQ(outputGain.getDefaultValue(), expected) << plainDefault;
    }
}

TEST(ParameterValue, DisabledParameterIgnoresValues)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    outputGain.setEnabled(false);
    outputGain.setValue(normalised(Index::outputGain, 3.0f));
    float current = -1.0f;
    float previous = -1.0f;
    EXPECT_EQ(outputGain.getPlainValue(), 0.0f);
    EXPECT_FALSE(outputGain.takeChangedValue(current, previous));
    EXPECT_EQ(current, -1.0f);
    outputGain.setEnabled(true);
    outputGain.setValue(normalised(Index::outputGain, 3.0f));
    EXPECT_EQ(outputGain.getPlainValue(), 3.0f);
}

// The window's take of a change, as plain values.
void expectTake(juce::ZebAudioParameter& parameter, float currentPlain, float previousPlain)
{
    float current = 0.0f;
    float previous = 0.0f;
    ASSERT_TRUE(parameter.takeChangedValue(current, previous));
    EXPECT_EQ(current, normalised(parameter.getIndex(), currentPlain));
    EXPECT_EQ(previous, normalised(parameter.getIndex(), previousPlain));
}

TEST(ParameterChanges, TakeReportsTheValueBeforeTheLatestChangeAsPrevious)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    outputGain.setValue(normalised(Index::outputGain, 3.0f));
    outputGain.setValue(normalised(Index::outputGain, 5.0f));
    expectTake(outputGain, 5.0f, 3.0f);
    EXPECT_EQ(outputGain.getPreviousAudioValue(), 3.0f);
    float current = 0.0f;
    float previous = 0.0f;
    EXPECT_FALSE(outputGain.takeChangedValue(current, previous));

    // The same value again raises the flag and leaves both previous values; the take then
    // reports the value that the last take left as previous.
    outputGain.setValue(normalised(Index::outputGain, 5.0f));
    expectTake(outputGain, 5.0f, 5.0f);
    EXPECT_EQ(outputGain.getPreviousAudioValue(), 3.0f);
}

TEST(ParameterChanges, FirstTakeOfAnUnchangedValueReportsItAsPrevious)
{
    // Bass Freq's range excludes 0, whose normalised value is not finite.
    juce::ZebAudioParameter bassFreq(Index::bassFreq, 250.0f);
    bassFreq.setValue(normalised(Index::bassFreq, 250.0f));
    expectTake(bassFreq, 250.0f, 250.0f);
}

TEST(ParameterHostValue, WindowTakesTheStepWhileTheHostKeepsItsValue)
{
    juce::ZebAudioParameter master(Index::masterOnOff, 0.0f);
    EXPECT_EQ(master.getValue(), 0.0f);
    master.setValue(0.5645f);
    EXPECT_EQ(master.getValue(), 0.5645f);
    expectTake(master, 1.0f, 0.0f);
    EXPECT_EQ(master.getCurrentValueAsText(), "On");
    // A value set from inside, as the normalised value of a step, is the same to both faces.
    master.setValue(normalised(Index::masterOnOff, 0.0f));
    EXPECT_EQ(master.getValue(), 0.0f);
    expectTake(master, 0.0f, 1.0f);
}

TEST(ParameterChanges, AudioChangePendingIsTakenOnce)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    EXPECT_FALSE(outputGain.takeAudioChangePending());
    outputGain.markAudioChangePending();
    EXPECT_TRUE(outputGain.takeAudioChangePending());
    EXPECT_FALSE(outputGain.takeAudioChangePending());
}
} // namespace

}  // namespace parameter_value_tests
