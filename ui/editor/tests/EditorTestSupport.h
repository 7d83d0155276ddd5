#pragma once

// A plug-in instance with its window on the tests' own X server: preset files and preferences in
// new temporary folders, the window opened when the test has prepared what it starts from.

#include "plugin/ZebAudioProcessor.h"
#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/foundation/ZebUserPrefs.h"

#include <gtest/gtest.h>

#include <memory>

class EditorTest : public ::testing::Test
{
protected:
    static bool prepareEnvironment();
    void SetUp() override;
    void TearDown() override;

    // The window of the instance, not on the desktop unless shown.
    juce::ZebAudioProcessorEditor& open();
    void close();
    // The window at 100 %, on the desktop at (0, 0), painted by OpenGL or in software.
    juce::ZebAudioProcessorEditor& show(bool software, bool advancedPaneOpen = true);
    // One refresh tick, as the timer runs it.
    void tick() { editor->tick(); }

    juce::ZebAudioParameter& parameter(unsigned index) const { return *processor->getParameterArray()[index]; }
    void setPlain(unsigned index, float plain) const;
    juce::ZebControl& control(unsigned index) const { return *editor->getControls().at(index); }
    // A processing status as a preparation at this rate publishes it, for the window's timer.
    void publishStatus(double sampleRate, std::shared_ptr<MeterMessaging> hub = nullptr) const;

    // The X server and the preference folder, before juce starts.
    const bool environmentReady = prepareEnvironment();
    juce::ScopedJuceInitialiser_GUI juceSystem;
    juce::File home;
    std::unique_ptr<juce::ZebAudioProcessor> processor;
    std::unique_ptr<juce::ZebAudioProcessorEditor> editor;
};
