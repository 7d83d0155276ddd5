// The texts a parameter shows the host and the window, and the host's text read back as a value.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebNumberFormat.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace parameter_text_tests {

namespace
{
namespace Index = ParameterIndex;

struct HostText
{
    unsigned index;
    float plain;
    const char* text;
};

// Each row: the plain value shown to the host and its text, which reads back as that value.
constexpr HostText hostTexts[] = {
    {Index::outputGain, -3.0f, "-3.0 dB"},
    {Index::preprocessInputGain, 3.0f, "+3.0"},
    {Index::preprocessInputGain, 0.0f, "0.0"},
    {Index::preprocessInputGain, -3.0f, "-3.0"},
    {Index::bassFreq, 250.0f, "250 Hz"},
    {Index::trebleFreq, 2000.0f, "2.00 kHz"},
    {Index::trebleFreq, 12500.0f, "12.5 kHz"},
    {Index::softStartTime, 0.0f, "Off"},
    {Index::softStartTime, 250.0f, "250 ms"},
    {Index::softStartTime, 1000.0f, "1.000 s"},
    {Index::lrBalance, 5.5f, "5.5 %"},
    {Index::lrBalance, 50.0f, "50 %"},
    {Index::lrBalance, 0.0f, "0 %"},
    {Index::lrBalance, -5.5f, "-5.5 %"},
    {Index::midGain, -96.0f, "-Inf"},
    {Index::midGain, -12.0f, "-12.0 dB"},
    {Index::mono, 0.0f, "Off"},
    {Index::mono, 1.0f, "On"},
    {Index::amount, 100.0f, "100 %"},
    {Index::angle, 60.0f, "60 \xc2\xb0"},
    {Index::crossfeedRealism, 2.0f, "Standard"},
    {Index::trebleFreq, 9990.0f, "9.99 kHz"},
    {Index::outputGain, 0.0f, "0.0 dB"},
    {Index::bassFreq, 1000.0f, "1.00 kHz"},
    {Index::trebleFreq, 1160.0f, "1.16 kHz"},
    {Index::trebleFreq, 20000.0f, "20.0 kHz"},
    {Index::hqMode, 1.0f, "On"},
    {Index::crossfeedRealism, 1.0f, "Realistic"},
};

TEST(ParameterText, HostTextsOfTheTableAndTheirValuesReadBack)
{
    for (const HostText& row : hostTexts)
    {
        const juce::ZebAudioParameter parameter(row.index, parameterSpecs[row.index].defaultValue);
        const float normalised = normalisedValueFromPlain(row.index, row.plain);
        EXPECT_EQ(parameter.getText(normalised, 1024), juce::String::fromUTF8(row.text))
            << row.index << " " << row.plain;
        const float readBack = juce::ZebAudioParameter::convertFromNormalised(
            row.index, parameter.getValueForText(juce::String::fromUTF8(row.text)));
        EXPECT_EQ(readBack, row.plain) << row.text;
    }
}

// Half the weight of the last digit a value text shows, in the parameter's unit: what the text
// can tell of its value, read from the text as a person reads it.
double halfLastDigit(const std::string& text)
{
    const std::size_t point = text.find('.');
    std::size_t decimals = 0;
    while (point != std::string::npos && point + 1 + decimals < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[point + 1 + decimals])) != 0)
        ++decimals;
    const bool thousands = text.ends_with(" kHz") || text.ends_with(" s");
    return 0.5 * std::pow(10.0, -static_cast<double>(decimals)) * (thousands ? 1000.0 : 1.0);
}

// Every parameter's texts over its whole range read back as the value they show: a word as the
// value it names, a number within what its digits tell.
TEST(ParameterText, EveryParameterReadsBackTheTextsItShows)
{
    constexpr int samples = 2000;
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const juce::ZebAudioParameter parameter(index, parameterSpecs[index].defaultValue);
        for (int sample = 0; sample <= samples; ++sample)
        {
            const float normalised = static_cast<float>(sample) / samples;
            const std::string text = parameter.getText(normalised, 1024).toStdString();
            const float shown = juce::ZebAudioParameter::convertFromNormalised(index, normalised);
            const float read = juce::ZebAudioParameter::convertFromNormalised(
                index, parameter.getValueForText(juce::String::fromUTF8(text.c_str())));
            const bool number = text.find_first_of("0123456789") != std::string::npos;
            EXPECT_NEAR(read, shown, number ? halfLastDigit(text) : 0.0) << index << " \"" << text << "\"";
        }
    }
}

// Beside the texts a parameter writes, a plain number is read in the parameter's own unit, and
// the words and units are read in any case and with blanks around them.
TEST(ParameterText, TypedTextsReadInTheParameterUnit)
{
    struct Case
    {
        unsigned index;
        const char* text;
        float plain;
    };
    const Case cases[] = {
        {Index::softStartTime, "1", 1.0f},
        {Index::softStartTime, "1 ms", 1.0f},
        {Index::softStartTime, "0.5 S", 500.0f},
        {Index::softStartTime, "off", 0.0f},
        {Index::trebleFreq, "5000", 5000.0f},
        {Index::trebleFreq, "5 khz", 5000.0f},
        {Index::bassFreq, "0.3kHz", 300.0f},
        {Index::mono, "1", 1.0f},
        {Index::mono, " on ", 1.0f},
        {Index::crossfeedRealism, "REALISTIC", 1.0f},
        {Index::midGain, "-inf", -96.0f},
        {Index::outputGain, "6 kHz", 6.0f},
        {Index::amount, "50 s", 50.0f},
        {Index::hqMode, "On", 1.0f},
    };
    for (const Case& c : cases)
    {
        const juce::ZebAudioParameter parameter(c.index, parameterSpecs[c.index].defaultValue);
        EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(c.index, parameter.getValueForText(c.text)), c.plain)
            << c.index << " \"" << c.text << "\"";
    }
}

TEST(ParameterText, HostValuesBetweenStepsShowTheirStep)
{
    struct Case
    {
        unsigned index;
        float hostValue;
        const char* text;
    };
    const Case cases[] = {
        {Index::masterOnOff, 0.5645f, "On"},
        {Index::masterOnOff, 0.4f, "Off"},
        {Index::crossfeedRealism, 0.3f, "Realistic"},
        {Index::crossfeedRealism, 0.8f, "Standard"},
        {Index::outputGain, normalisedValueFromPlain(Index::outputGain, -3.04f), "-3.0 dB"},
        {Index::bassFreq, normalisedValueFromPlain(Index::bassFreq, 250.4f), "250 Hz"},
    };
    for (const Case& c : cases)
    {
        juce::ZebAudioParameter parameter(c.index, parameterSpecs[c.index].defaultValue);
        EXPECT_EQ(parameter.getText(c.hostValue, 1024), c.text) << c.index << " " << c.hostValue;
        // The host's own text of the value it set.
        parameter.setValue(c.hostValue);
        EXPECT_EQ(parameter.getCurrentValueAsText(), c.text) << c.index << " " << c.hostValue;
    }
}

TEST(ParameterText, ReadingTextsWithoutAPlainNumber)
{
    const juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    EXPECT_FLOAT_EQ(outputGain.getValueForText("12 dB"), normalisedValueFromPlain(Index::outputGain, 12.0f));
    // A text without a leading number reads as plain 0; where 0 has no finite normalised value
    // (the logarithmic frequencies), the value stays.
    EXPECT_EQ(outputGain.getValueForText("dB"), normalisedValueFromPlain(Index::outputGain, 0.0f));
    juce::ZebAudioParameter bassFreq(Index::bassFreq, 250.0f);
    bassFreq.setValue(normalisedValueFromPlain(Index::bassFreq, 400.0f));
    EXPECT_EQ(bassFreq.getValueForText("Hz"), bassFreq.getValue());
    // Infinities read as the end of the range; the host's setValue clamps them.
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(Index::outputGain, outputGain.getValueForText("-inf")),
              parameterSpecs[Index::outputGain].minimum);
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(Index::outputGain, outputGain.getValueForText("inf dB")),
              parameterSpecs[Index::outputGain].maximum);
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(Index::outputGain, outputGain.getValueForText("1e300")),
              parameterSpecs[Index::outputGain].maximum);
}

TEST(ParameterText, TextsThatGiveNoFiniteValueKeepTheCurrentValue)
{
    juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    outputGain.setValue(normalisedValueFromPlain(Index::outputGain, 6.0f));
    EXPECT_EQ(outputGain.getValueForText("nan"), outputGain.getValue());
    // An exponent beyond any integer JUCE reads names no number, not 10 dB.
    EXPECT_EQ(outputGain.getValueForText("1e4294967297"), outputGain.getValue());
    EXPECT_EQ(outputGain.getValueForText("1e4294967297 dB"), outputGain.getValue());
    EXPECT_EQ(outputGain.getValueForText("-1e999 dB"), outputGain.getValue());
    // The gain taper overflows for the largest float: the value stays.
    juce::ZebAudioParameter midGain(Index::midGain, 0.0f);
    midGain.setValue(normalisedValueFromPlain(Index::midGain, -6.0f));
    EXPECT_EQ(midGain.getValueForText("1e39"), midGain.getValue());
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(Index::midGain, midGain.getValueForText("-Inf")), -96.0f);
}

TEST(ParameterText, JoinedTextAlwaysHasTheBlank)
{
    const juce::ZebAudioParameter mono(Index::mono, 0.0f);
    EXPECT_EQ(mono.getTextWithUnit(0, 1.0f), "On ");
    const juce::ZebAudioParameter outputGain(Index::outputGain, 0.0f);
    EXPECT_EQ(outputGain.getTextWithUnit(3, -0.0f), "0.0 dB");
    const juce::ZebAudioParameter softStart(Index::softStartTime, 250.0f);
    EXPECT_EQ(softStart.getTextWithUnit(0, 0.0f), "Off ");
    EXPECT_EQ(softStart.getTextWithUnit(0, 1500.0f), "1.500 s");
}

TEST(ParameterText, EveryLanguageShowsTheUnlocalisedTexts)
{
    for (std::int32_t language = -1; language <= 13; ++language)
    {
        EXPECT_EQ(juce::ZebAudioParameter::getValueText(Index::crossfeedRealism, false, language, true, 0.0f).text,
                  "Hyperrealistic");
        EXPECT_EQ(juce::ZebAudioParameter::getValueText(Index::outputGain, false, language, true, 1.5f).text, "1.5");
    }
}

TEST(ParameterText, OnlySpecialTextsAreMarkedAndStandWithoutUnit)
{
    const auto special = juce::ZebAudioParameter::getValueText(Index::midGain, false, 0, true, -95.995f);
    EXPECT_EQ(special.text, "-Inf");
    EXPECT_TRUE(special.isSpecialText);
    EXPECT_EQ(juce::ZebAudioParameter::getUnitText(Index::midGain, true, -95.995f), "");
    EXPECT_FALSE(juce::ZebAudioParameter::getValueText(Index::midGain, false, 0, true, -95.9f).isSpecialText);
    EXPECT_EQ(juce::ZebAudioParameter::getUnitText(Index::midGain, true, -95.9f), "dB");
    EXPECT_FALSE(juce::ZebAudioParameter::getValueText(Index::mono, false, 0, true, 1.0f).isSpecialText);
}

TEST(ParameterText, BadIndicesFail)
{
    EXPECT_THROW(juce::ZebAudioParameter::getValueText(24, false, 0, true, 0.0f), std::out_of_range);
    EXPECT_THROW(juce::ZebAudioParameter::getUnitText(24, true, 0.0f), std::out_of_range);
    for (const float beyond : {3.0f, -1.0f, 1.0e30f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(juce::ZebAudioParameter::getValueText(Index::crossfeedRealism, false, 0, true, beyond),
                     std::out_of_range)
            << beyond;
    // A value just below the end of the list is truncated into it.
    EXPECT_EQ(juce::ZebAudioParameter::getValueText(Index::crossfeedRealism, false, 0, true, 2.9f).text, "Standard");
    EXPECT_EQ(juce::ZebAudioParameter::getValueText(Index::mono, false, 0, true, -0.5f).text, "Off");
}

TEST(NumberFormat, AgreesWithPrintfInTheCLocale)
{
    const char* formats[] = {"%1.0f", "%0.1f", "+%0.1f", "%0.2f", "%0.3f", "%5.1f", "%+0.2f", "x%f y", "%0.0f"};
    const double numbers[] = {0.0, -0.0, 0.05, 0.15, 0.25, 2.5, -2.5, 12.345, -1234.5678, 1.0e20, 99999.95};
    for (const char* format : formats)
        for (const double number : numbers)
        {
            char expected[128];
            std::snprintf(expected, sizeof(expected), format, number);
            EXPECT_EQ(formatNumber(format, number), expected) << format << " " << number;
        }
    EXPECT_EQ(formatNumber("no conversion", 1.0), "no conversion");
}
} // namespace

}  // namespace parameter_text_tests
