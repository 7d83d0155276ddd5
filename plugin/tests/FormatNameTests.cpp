// What each plug-in format shows of the instance's one program and of its parameters' ids.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebProcessorNames.h"
#include "product/ParameterSpec.h"
#include "testing/WrapperTypeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace format_name_tests {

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
    return zebtest::builtUnder(format, [index] {
        return juce::ZebAudioParameter(index, parameterSpecs[index].defaultValue).getParameterID();
    });
}

TEST(FormatNames, ParameterIdsAreTheIndexExceptUnderLv2)
{
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        EXPECT_EQ(idBuiltUnder(Processor::wrapperType_VST3, index), juce::String(index));
        EXPECT_EQ(idBuiltUnder(Processor::wrapperType_AudioUnit, index), juce::String(index));
        EXPECT_EQ(idBuiltUnder(Processor::wrapperType_Standalone, index), juce::String(index));
    }
}

TEST(FormatNames, Lv2IdsAreTurtleNamesInIndexOrder)
{
    EXPECT_EQ(idBuiltUnder(Processor::wrapperType_LV2, 0), "p00");
    EXPECT_EQ(idBuiltUnder(Processor::wrapperType_LV2, 9), "p09");
    EXPECT_EQ(idBuiltUnder(Processor::wrapperType_LV2, 23), "p23");
    std::vector<std::string> lv2Ids;
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const juce::String lv2Id = idBuiltUnder(Processor::wrapperType_LV2, index);
        // A Turtle name: a letter first, then letters and digits.
        EXPECT_TRUE(juce::CharacterFunctions::isLetter(lv2Id[0])) << lv2Id;
        EXPECT_TRUE(lv2Id.containsOnly("abcdefghijklmnopqrstuvwxyz0123456789")) << lv2Id;
        lv2Ids.push_back(lv2Id.toStdString());
    }
    // Hosts list LV2 parameters sorted by id: distinct ids that sort as text in index order.
    std::vector<std::string> sorted = lv2Ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(sorted, lv2Ids);
}
} // namespace

}  // namespace format_name_tests
