// What each plug-in format shows of the instance's one program and of its parameters' ids.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebProcessorNames.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Processor = juce::AudioProcessor;

TEST(FormatNames, OnlyFormatsThatNeedAProgramNameGetOne)
{
    EXPECT_EQ(programName(Processor::wrapperType_VST3), "Default");
    EXPECT_EQ(programName(Processor::wrapperType_LV2), "Default");
    EXPECT_EQ(programName(Processor::wrapperType_AudioUnit), "");
    EXPECT_EQ(programName(Processor::wrapperType_Standalone), "");
    EXPECT_EQ(programName(Processor::wrapperType_Undefined), "");
}

// A parameter built while a format's wrapper creates the instance.
juce::String idBuiltUnder(Processor::WrapperType format, unsigned index)
{
    const auto previous = juce::PluginHostType::jucePlugInClientCurrentWrapperType;
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = format;
    const juce::ZebAudioParameter parameter(index, parameterSpecs[index].defaultValue);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous;
    return parameter.getParameterID();
}

TEST(FormatNames, ParameterIdsAreTheIndexExceptUnderLv2)
{
    std::set<juce::String> lv2Ids;
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        EXPECT_EQ(idBuiltUnder(Processor::wrapperType_VST3, index), juce::String(index));
        EXPECT_EQ(idBuiltUnder(Processor::wrapperType_AudioUnit, index), juce::String(index));
        const juce::String lv2Id = idBuiltUnder(Processor::wrapperType_LV2, index);
        // A Turtle name: a letter first, then letters and digits.
        EXPECT_TRUE(juce::CharacterFunctions::isLetter(lv2Id[0])) << lv2Id;
        EXPECT_TRUE(lv2Id.containsOnly("abcdefghijklmnopqrstuvwxyz0123456789")) << lv2Id;
        lv2Ids.insert(lv2Id);
    }
    EXPECT_EQ(lv2Ids.size(), parameterCount);
}
} // namespace
