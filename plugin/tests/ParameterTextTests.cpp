// The texts a parameter shows the host and the window, and the host's text read back as a value.
#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebNumberFormat.h"

#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
enum Index : unsigned
{
    amt = 1,
    ang = 2,
    mno = 5,
    bal = 9,
    og = 10,
    cr = 11,
    bf = 12,
    tf = 13,
    sst = 14,
    mdg = 20,
    ppig = 22,
};

struct HostText
{
    unsigned index;
    float plain;
    const char* text;
};

// Each row: the plain value shown to the host, its text, and the value the text reads back as.
constexpr HostText hostTexts[] = {
    {og, -3.0f, "-3.0 dB"},   {ppig, 3.0f, "+3.0"},     {ppig, 0.0f, "0.0"},      {ppig, -3.0f, "-3.0"},
    {bf, 250.0f, "250 Hz"},   {tf, 2000.0f, "2.00 kHz"}, {tf, 12500.0f, "12.5 kHz"}, {sst, 0.0f, "Off"},
    {sst, 250.0f, "250 ms"},  {sst, 1000.0f, "1.000 s"}, {bal, 5.5f, "5.5 %"},     {bal, 50.0f, "50 %"},
    {bal, 0.0f, "0 %"},       {bal, -5.5f, "-5.5 %"},    {mdg, -96.0f, "-Inf"},    {mdg, -12.0f, "-12.0 dB"},
    {mno, 0.0f, "Off"},       {mno, 1.0f, "On"},         {amt, 100.0f, "100 %"},   {ang, 60.0f, "60 \xc2\xb0"},
    {cr, 2.0f, "Standard"},   {tf, 9990.0f, "9.99 kHz"}, {og, 0.0f, "0.0 dB"},
};

TEST(ParameterText, HostTextsOfTheTableAndTheirValuesReadBack)
{
    for (const HostText& row : hostTexts)
    {
        const juce::ZebAudioParameter parameter(row.index, parameterSpecs[row.index].defaultValue);
        const float normalised = normalisedValueFromPlain(row.index, row.plain);
        EXPECT_EQ(parameter.getText(normalised, 1024), juce::String::fromUTF8(row.text)) << row.index << " " << row.plain;

        // Texts read back by their leading number: unit texts are ignored, named values read as 0.
        const float readBack =
            juce::ZebAudioParameter::convertFromNormalised(row.index, parameter.getValueForText(juce::String::fromUTF8(row.text)));
        const bool kilohertz = juce::String(row.text).endsWith("kHz");
        const bool seconds = juce::String(row.text).endsWith(" s");
        const bool named = parameterSpecs[row.index].valueNames.size() > 1 || (row.index == sst && row.plain == 0.0f);
        if (!kilohertz && !seconds && !named)
        {
            EXPECT_EQ(readBack, row.plain) << row.text;
        }
    }
}

TEST(ParameterText, ReadingTextsWithoutAPlainNumber)
{
    const juce::ZebAudioParameter outputGain(og, 0.0f);
    EXPECT_FLOAT_EQ(outputGain.getValueForText("12 dB"), normalisedValueFromPlain(og, 12.0f));
    // A text without a leading number reads as plain 0; where 0 has no finite normalised value
    // (the logarithmic frequencies), the value stays.
    EXPECT_EQ(outputGain.getValueForText("dB"), normalisedValueFromPlain(og, 0.0f));
    juce::ZebAudioParameter bassFreq(bf, 250.0f);
    bassFreq.setValue(normalisedValueFromPlain(bf, 400.0f));
    EXPECT_EQ(bassFreq.getValueForText("Hz"), bassFreq.getValue());
    // Infinities read as the end of the range; the host's setValue clamps them.
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(og, outputGain.getValueForText("-inf")),
              parameterSpecs[og].minimum);
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(og, outputGain.getValueForText("inf dB")),
              parameterSpecs[og].maximum);
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(og, outputGain.getValueForText("1e300")),
              parameterSpecs[og].maximum);
}

TEST(ParameterText, TextsThatGiveNoFiniteValueKeepTheCurrentValue)
{
    juce::ZebAudioParameter outputGain(og, 0.0f);
    outputGain.setValue(normalisedValueFromPlain(og, 6.0f));
    EXPECT_EQ(outputGain.getValueForText("nan"), outputGain.getValue());
    // The gain taper overflows for the largest float: the value stays.
    juce::ZebAudioParameter midGain(mdg, 0.0f);
    midGain.setValue(normalisedValueFromPlain(mdg, -6.0f));
    EXPECT_EQ(midGain.getValueForText("1e39"), midGain.getValue());
    EXPECT_EQ(juce::ZebAudioParameter::convertFromNormalised(mdg, midGain.getValueForText("-Inf")), -96.0f);
}

TEST(ParameterText, JoinedTextAlwaysHasTheBlank)
{
    const juce::ZebAudioParameter mono(mno, 0.0f);
    EXPECT_EQ(mono.getTextWithUnit(0, 1.0f), "On ");
    const juce::ZebAudioParameter outputGain(og, 0.0f);
    EXPECT_EQ(outputGain.getTextWithUnit(3, -0.0f), "0.0 dB");
    const juce::ZebAudioParameter softStart(sst, 250.0f);
    EXPECT_EQ(softStart.getTextWithUnit(0, 0.0f), "Off ");
    EXPECT_EQ(softStart.getTextWithUnit(0, 1500.0f), "1.500 s");
}

TEST(ParameterText, EveryLanguageShowsTheUnlocalisedTexts)
{
    for (std::int32_t language = -1; language <= 13; ++language)
    {
        EXPECT_EQ(juce::ZebAudioParameter::getValueText(cr, false, language, true, 0.0f).text, "Hyperrealistic");
        EXPECT_EQ(juce::ZebAudioParameter::getValueText(og, false, language, true, 1.5f).text, "1.5");
    }
}

TEST(ParameterText, OnlySpecialTextsAreMarkedAndStandWithoutUnit)
{
    const auto special = juce::ZebAudioParameter::getValueText(mdg, false, 0, true, -95.995f);
    EXPECT_EQ(special.text, "-Inf");
    EXPECT_TRUE(special.isSpecialText);
    EXPECT_EQ(juce::ZebAudioParameter::getUnitText(mdg, true, -95.995f), "");
    EXPECT_FALSE(juce::ZebAudioParameter::getValueText(mdg, false, 0, true, -95.9f).isSpecialText);
    EXPECT_EQ(juce::ZebAudioParameter::getUnitText(mdg, true, -95.9f), "dB");
    EXPECT_FALSE(juce::ZebAudioParameter::getValueText(mno, false, 0, true, 1.0f).isSpecialText);
}

TEST(ParameterText, BadIndicesFail)
{
    EXPECT_THROW(juce::ZebAudioParameter::getValueText(24, false, 0, true, 0.0f), std::out_of_range);
    EXPECT_THROW(juce::ZebAudioParameter::getUnitText(24, true, 0.0f), std::out_of_range);
    for (const float beyond : {3.0f, -1.0f, 1.0e30f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(juce::ZebAudioParameter::getValueText(cr, false, 0, true, beyond), std::out_of_range) << beyond;
    // A value just below the end of the list is truncated into it.
    EXPECT_EQ(juce::ZebAudioParameter::getValueText(cr, false, 0, true, 2.9f).text, "Standard");
    EXPECT_EQ(juce::ZebAudioParameter::getValueText(mno, false, 0, true, -0.5f).text, "Off");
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
