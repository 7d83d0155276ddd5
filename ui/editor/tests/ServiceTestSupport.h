#pragma once

// What the tests of the window's services share: a processor whose preset files and preferences live in
// a temporary folder of the test's own.

#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebPresetLocations.h"
#include "product/ParameterMapping.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace editortest
{
class ProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = newTemporaryFolder("zeb-editor-home");
        // The preferences the services write go to the test's folder, not the user's; the folder
        // set before is back afterwards.
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            previousConfigHome = previous;
        ::setenv("XDG_CONFIG_HOME", home.getChildFile("config").getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<juce::ZebAudioProcessor>(ZebPresetLocations{
            userPresetFileIn(home), home.getChildFile("Bundle.vst3/Contents/Resources/ZevPresets.json")});
    }

    void TearDown() override
    {
        processor.reset();
        if (previousConfigHome.has_value())
            ::setenv("XDG_CONFIG_HOME", previousConfigHome->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        home.deleteRecursively();
    }

    juce::ZebAudioParameter& parameter(unsigned index) const { return *processor->getParameterArray()[index]; }
    float plain(unsigned index) const { return parameter(index).getPlainValue(); }
    void setPlain(unsigned index, float value) const
    {
        parameter(index).setValue(normalisedValueFromPlain(index, value));
    }

    juce::File home;
    std::unique_ptr<juce::ZebAudioProcessor> processor;
    std::optional<std::string> previousConfigHome;
};
} // namespace editortest
