// A state moving between the formats: saved by the built VST3, loaded by the built LV2, by the
// processor as the standalone application creates it, and by the VST3 again, every parameter index
// keeping its value; and a state saved by earlier LV2 builds loading in each format.
#include "HostedDocuments.h"
#include "HostedFormats.h"

#include "plugin/ZebAudioProcessor.h"
#include "product/ParameterSpec.h"
#include "testing/WrapperTypeSupport.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hosted_state_tests {

namespace
{
using Values = std::array<float, parameterCount>;

Values valuesOf(juce::AudioProcessor& processor)
{
    Values values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = findParameter(processor, index).getValue();
    return values;
}

// The host's values of the instance, once they have reached it from the plug-in, are `expected`.
void expectValues(juce::AudioProcessor& instance, const Values& expected)
{
    const auto near = [&] {
        const Values actual = valuesOf(instance);
        return std::equal(actual.begin(), actual.end(), expected.begin(),
                          [](float a, float b) { return std::abs(a - b) <= 1.0e-6f; });
    };
    settleUntil(near);
    const Values actual = valuesOf(instance);
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_FLOAT_EQ(actual[index], expected[index]) << "parameter " << index;
}

void expectIndexKeys(const juce::XmlElement& document)
{
    ASSERT_EQ(document.getNumAttributes(), static_cast<int>(parameterCount));
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_TRUE(document.hasAttribute("_" + juce::String(index))) << index;
}

std::unique_ptr<juce::AudioProcessor> preparedHosted(const char* format)
{
    std::unique_ptr<juce::AudioProcessor> instance = loadHosted(hostedFormat(format));
    if (instance != nullptr)
        instance->prepareToPlay(hostSampleRate, hostBlockSize);
    return instance;
}

void restoreInVst3(juce::AudioProcessor& instance, const juce::XmlElement& document)
{
    juce::XmlElement hostState("VST3PluginState");
    hostState.createNewChildElement("IComponent")->addTextElement(framed(document).toBase64Encoding());
    const juce::MemoryBlock block = framed(hostState);
    instance.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    runEmptyBlock(instance);
}

// The instance's own LV2 state with the plug-in's state replaced.
void restoreInLv2(juce::AudioProcessor& instance, const juce::XmlElement& document)
{
    const juce::String own = stateOf(instance).toString();
    const juce::String before = own.upToFirstOccurrenceOf(lv2StateProperty, true, false);
    const juce::String after =
        own.fromFirstOccurrenceOf(lv2StateProperty, false, false).fromFirstOccurrenceOf("\"", true, false);
    const juce::String hostState = before + framed(document).toBase64Encoding() + after;
    instance.setStateInformation(hostState.toRawUTF8(), static_cast<int>(hostState.getNumBytesAsUTF8()));
    runEmptyBlock(instance);
}

// The standalone application keeps the processor's state as it is.
void restoreInStandalone(juce::AudioProcessor& processor, const juce::XmlElement& document)
{
    const juce::MemoryBlock block = framed(document);
    auto& ours = dynamic_cast<juce::ZebAudioProcessor&>(processor);
    EXPECT_TRUE(ours.restoreState(block.getData(), static_cast<int>(block.getSize())));
}

// An instance in one format, and how its host keeps the plug-in's own state document.
struct StateCarrier
{
    friend void PrintTo(const StateCarrier& carrier, std::ostream* out) { *out << carrier.name; }

    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
    std::function<StateDocument(juce::AudioProcessor&)> save;
    std::function<void(juce::AudioProcessor&, const juce::XmlElement&)> restore;
};

const StateCarrier vst3{"VST3", [] { return preparedHosted("VST3"); }, documentInVst3, restoreInVst3};
const StateCarrier lv2{"LV2", [] { return preparedHosted("LV2"); }, documentInLv2, restoreInLv2};
const StateCarrier standalone{
    "Standalone",
    [] {
        return std::unique_ptr<juce::AudioProcessor>(zebtest::builtUnder(
            juce::AudioProcessor::wrapperType_Standalone, [] { return std::make_unique<juce::ZebAudioProcessor>(); }));
    },
    [](juce::AudioProcessor& processor) { return unframed(stateOf(processor)); }, restoreInStandalone};

// Every parameter away from its default and from the others where its steps allow, set as a host's
// automation sets it.
void setDistinctValues(juce::AudioProcessor& instance)
{
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        juce::AudioProcessorParameter& parameter = findParameter(instance, index);
        const float step = 0.015f * static_cast<float>(index);
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost(parameter.getDefaultValue() < 0.5f ? 0.6f + step : 0.4f - step);
        parameter.endChangeGesture();
    }
    runEmptyBlock(instance);
}

// The values a document holds under the keys `prefix` + index.
Values valuesIn(const juce::XmlElement& document, const juce::String& prefix)
{
    Values values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = static_cast<float>(document.getDoubleAttribute(prefix + juce::String(index)));
    return values;
}

void expectAwayFromDefaults(const Values& values)
{
    juce::ZebAudioProcessor fresh;
    for (unsigned index = 0; index < parameterCount; ++index)
        ASSERT_NE(values[index], findParameter(fresh, index).getValue()) << index;
}

TEST(HostedState, MovesFromVst3ToLv2ToTheStandaloneAndBack)
{
    const auto first = vst3.make();
    ASSERT_NE(first, nullptr);
    setDistinctValues(*first);
    StateDocument document = vst3.save(*first);
    ASSERT_NE(document, nullptr);
    // The plug-in's values, as its steps left them.
    const Values expected = valuesIn(*document, "_");
    ASSERT_NO_FATAL_FAILURE(expectAwayFromDefaults(expected));

    for (const StateCarrier* next : {&lv2, &standalone, &vst3})
    {
        SCOPED_TRACE(next->name);
        const auto instance = next->make();
        ASSERT_NE(instance, nullptr);
        next->restore(*instance, *document);
        expectValues(*instance, expected);
        document = next->save(*instance);
        ASSERT_NE(document, nullptr);
        expectIndexKeys(*document);
    }
}

class StateIn : public ::testing::TestWithParam<StateCarrier>
{
};

// Values named "_p0" … "_p23", a MIDI map and two locks, as an earlier LV2 build saved them.
TEST_P(StateIn, EarlierLv2StateLoads)
{
    const StateDocument fixture = juce::parseXML(juce::File(ZEB_FORMAT_FIXTURES).getChildFile("EarlierLv2State.xml"));
    ASSERT_NE(fixture, nullptr);
    const Values stored = valuesIn(*fixture, "_p");
    ASSERT_NO_FATAL_FAILURE(expectAwayFromDefaults(stored));

    const auto instance = GetParam().make();
    ASSERT_NE(instance, nullptr);
    GetParam().restore(*instance, *fixture);
    expectValues(*instance, stored);

    const StateDocument saved = GetParam().save(*instance);
    ASSERT_NE(saved, nullptr);
    expectIndexKeys(*saved);
    const juce::XmlElement* pluginState = saved->getChildByName("PluginState");
    ASSERT_NE(pluginState, nullptr);
    EXPECT_TRUE(pluginState->isEquivalentTo(fixture->getChildByName("PluginState"), false)) << pluginState->toString();
}

INSTANTIATE_TEST_SUITE_P(Formats, StateIn, ::testing::Values(vst3, lv2, standalone),
                         [](const auto& info) { return std::string(info.param.name); });

// An LV2 host lists the one program as the bundle's one preset, "Default"; choosing it, as the host
// loads a preset from the bundle's Turtle through lilv, sets every parameter to the value a new
// instance starts with, in the plug-in's own state and as the host sees it.
TEST(HostedProgram, Lv2DefaultPresetSetsTheValuesANewInstanceStartsWith)
{
    const auto fresh = lv2.make();
    const auto instance = lv2.make();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(instance, nullptr);
    const StateDocument start = lv2.save(*fresh);
    ASSERT_NE(start, nullptr);
    const Values expected = valuesIn(*start, "_");

    ASSERT_EQ(instance->getNumPrograms(), 1);
    EXPECT_EQ(instance->getProgramName(0), "Default");
    setDistinctValues(*instance);
    const StateDocument changed = lv2.save(*instance);
    ASSERT_NE(changed, nullptr);
    const Values away = valuesIn(*changed, "_");
    for (unsigned index = 0; index < parameterCount; ++index)
        ASSERT_NE(away[index], expected[index]) << "parameter " << index;

    instance->setCurrentProgram(0);
    runEmptyBlock(*instance);
    expectValues(*instance, expected);
    const StateDocument reset = lv2.save(*instance);
    ASSERT_NE(reset, nullptr);
    const Values restored = valuesIn(*reset, "_");
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_NEAR(restored[index], expected[index], 1.0e-6f) << "parameter " << index;
}
} // namespace

}  // namespace hosted_state_tests
