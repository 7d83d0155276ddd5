// The settings text: written from the values, read back from pasted text as one undo step, with
// pasted values treated as outside input.

#include "ui/editor/ZebSettingsText.h"

#include "product/ParameterSpec.h"
#include "product/ProductConstants.h"
#include "ui/editor/tests/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace settings_text_tests {

namespace
{
using editortest::ProcessorTest;

// Records what the host hears: (parameter index, normalised value) in order.
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        heard.emplace_back(index, value);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> heard;
};

// The values a paste starts from: every one of them differs from its table default.
const std::map<unsigned, float> startValues = {{0, 0.0f}, {1, 70.0f}, {2, 20.0f}, {3, 3.5f}};

class SettingsText : public ProcessorTest
{
protected:
    void setStartValues() const
    {
        for (const auto& [index, value] : startValues)
            setPlain(index, value);
    }
};
} // namespace

// The address alone when nothing differs from the defaults; otherwise "?" and the differing
// parameters in index order, values in the shortest general form (%g, six significant digits).
TEST_F(SettingsText, WritesTheDifferingParametersInIndexOrder)
{
    juce::ZebParameterValues values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = parameterSpecs[index].defaultValue;
    const std::string address = std::string(productPageUrl) + "/3.15.0";
    EXPECT_EQ(juce::settingsURL(values).toStdString(), address);
    values[0] = 0.0f; // the master switch is never written
    EXPECT_EQ(juce::settingsURL(values).toStdString(), address);

    struct Case
    {
        float amount;
        const char* text;
    };
    const std::vector<Case> cases = {
        {80.0f, "80"}, {0.5f, "0.5"}, {1234.567f, "1234.57"}, {1e-05f, "1e-05"}, {1.5e6f, "1.5e+06"}, {-20.0f, "-20"},
    };
    for (const Case& c : cases)
    {
        values[1] = c.amount;
        values[12] = 300.0f;
        values[14] = 0.0f;
        EXPECT_EQ(juce::settingsURL(values).toStdString(), address + "?amt=" + c.text + "&bf=300&sst=0") << c.text;
    }
}

// Pasted text → parameter values, from a state where power, amount, angle and bass gain differ
// from their defaults; every parameter not listed must be at its table default afterwards.
TEST_F(SettingsText, PastedTextSetsNamedParametersAndResetsTheRest)
{
    const std::string address = std::string(productPageUrl) + "/3.15.0";
    struct Case
    {
        std::string text;
        std::map<unsigned, float> expected;
    };
    const float amountBefore = startValues.at(1);
    const std::vector<Case> cases = {
        {address, {}},
        {"", {}},
        {address + "?amt=50&ang=30", {{1, 50.0f}, {2, 30.0f}}},
        {address + "?amt:50/ang:30", {{1, 50.0f}, {2, 30.0f}}},
        {address + "?AMT=50", {}},
        {address + "?amt =50", {}},
        {address + "?amt=", {{1, 0.0f}}},
        {address + "?amt", {{1, 0.0f}}},
        {address + "?amt=5e1", {{1, 50.0f}}},
        {address + "?amt=abc", {{1, 0.0f}}},
        {address + "?amt=500", {{1, 150.0f}}},
        {address + "?amt=-40", {{1, 0.0f}}},
        {address + "?amt=nan", {{1, amountBefore}}},
        {address + "?amt=inf", {{1, amountBefore}}},
        {address + "?amt=-inf", {{1, amountBefore}}},
        {address + "?amt=1e999", {{1, amountBefore}}},
        {address + "?amt=10&amt=20", {{1, 20.0f}}},
        {address + "?amt=10?ang=30", {{1, 10.0f}}},
        {address + "?amt=10&", {{1, 10.0f}}},
        {address + "?amt:10/", {{1, 10.0f}}},
        {address + "?bg=2.26&power=0", {{3, 2.3f}, {0, 0.0f}}},
        // Exponents beyond any number give no value, not a wrapped one.
        {address + "?amt=1e4294967297&bg=5e4294967296", {{1, amountBefore}, {3, startValues.at(3)}}},
        // Lone UTF-8 continuation bytes are bytes like any other.
        {address + "?amt=50\xbf", {{1, 50.0f}}},
        {"x\xbf", {}},
        {address + "?amt=50&ang=30\xa6", {{1, 50.0f}, {2, 30.0f}}},
        {"\xbd?amt=40\xaf", {{1, 40.0f}}},
        {address + "?amt=40&\xba", {{1, 40.0f}}},
        {address + "?amt\xba=40", {}},
    };
    for (const Case& c : cases)
    {
        setStartValues();
        // As the clipboard hands over another program's text: its bytes, unchecked.
        juce::pasteSettingsURL(*processor, juce::String::fromUTF8(c.text.data(), static_cast<int>(c.text.size())));
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            const auto found = c.expected.find(index);
            const float expected = found != c.expected.end() ? found->second : parameterSpecs[index].defaultValue;
            EXPECT_FLOAT_EQ(plain(index), expected) << "\"" << c.text << "\" parameter " << index;
        }
    }
}

// The host hears every parameter once, with the value the parameter keeps: never beyond 0..1,
// never a value that is not a number.
TEST_F(SettingsText, HostHearsTheValuesTheParametersKeep)
{
    const std::string address = std::string(productPageUrl) + "/3.15.0";
    struct Case
    {
        std::string query;
        bool amountHeard;
        float amountNormalised;
    };
    const std::vector<Case> cases = {
        {"?amt=500", true, 1.0f},  {"?amt=-3", true, 0.0f},     {"?amt=75", true, 0.5f},
        {"?amt=nan", false, 0.0f}, {"?amt=1e999", false, 0.0f},
    };
    for (const Case& c : cases)
    {
        setStartValues();
        HostRecorder host;
        processor->addListener(&host);
        juce::pasteSettingsURL(*processor, address + c.query);
        processor->removeListener(&host);

        std::vector<float> amount;
        for (const auto& [index, value] : host.heard)
        {
            EXPECT_TRUE(std::isfinite(value) && value >= 0.0f && value <= 1.0f) << c.query << " " << index;
            if (index == 1)
                amount.push_back(value);
        }
        EXPECT_EQ(host.heard.size(), c.amountHeard ? parameterCount : parameterCount - 1) << c.query;
        ASSERT_EQ(amount.size(), c.amountHeard ? 1u : 0u) << c.query;
        if (c.amountHeard)
        {
            EXPECT_FLOAT_EQ(amount[0], c.amountNormalised) << c.query;
        }
    }
}

// One paste is one undo step: undo brings back every value it changed, redo the pasted ones.
TEST_F(SettingsText, PasteIsOneUndoStep)
{
    setStartValues();
    const juce::ZebParameterValues before = juce::captureParameterValues(*processor);
    const std::string address = std::string(productPageUrl) + "/3.15.0";
    juce::pasteSettingsURL(*processor, address + "?amt=50&ang=30&og=-6.5&tf=5000");
    const juce::ZebParameterValues after = juce::captureParameterValues(*processor);
    EXPECT_NE(before, after);

    ASSERT_TRUE(processor->undoManager.undo());
    EXPECT_EQ(juce::captureParameterValues(*processor), before);
    EXPECT_FALSE(processor->undoManager.canUndo());
    ASSERT_TRUE(processor->undoManager.redo());
    EXPECT_EQ(juce::captureParameterValues(*processor), after);
}

// Any allowed state written and pasted into another instance gives the same values for
// parameters 1 to 23, and the default for the master switch.
TEST_F(SettingsText, RoundTripsEveryAllowedState)
{
    std::mt19937 random(4242);
    std::uniform_real_distribution<float> normalised(0.0f, 1.0f);
    ProcessorTest::TearDown();
    for (int round = 0; round < 20; ++round)
    {
        ProcessorTest::SetUp();
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            float value = 0.0f;
            do
                value = juce::ZebAudioParameter::convertFromNormalised(index, normalised(random));
            while (!parameter(index).isValueAllowed(value));
            setPlain(index, value);
        }
        const juce::ZebParameterValues written = juce::captureParameterValues(*processor);
        const juce::String text = juce::currentSettingsURL(*processor);
        for (unsigned index = 0; index < parameterCount; ++index)
            setPlain(index, parameterSpecs[index].minimum);

        juce::pasteSettingsURL(*processor, text);
        const juce::ZebParameterValues read = juce::captureParameterValues(*processor);
        EXPECT_EQ(read[0], parameterSpecs[0].defaultValue) << text;
        for (unsigned index = 1; index < parameterCount; ++index)
            EXPECT_EQ(read[index], written[index]) << text << " parameter " << index;
        ProcessorTest::TearDown();
    }
    ProcessorTest::SetUp();
}

}  // namespace settings_text_tests
