#pragma once

// A host for controls that are not on screen: the plug-in's 24 parameters in a processor whose
// listener records what the host would hear, a clock and keyboard focus the test sets, and
// synthetic mouse, wheel and key events.

#include "plugin/ZebAudioParameter.h"
#include "testing/StandInProcessor.h"
#include "ui/controls/ZebControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// What the host hears of the parameters: every gesture begin and end, every value.
class GestureRecorder : public juce::AudioProcessorListener
{
public:
    struct Event
    {
        enum Kind
        {
            begin,
            end,
            value,
        } kind;
        int index;
        float normalised;
    };

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float normalised) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;

    int count(Event::Kind kind, int index) const;
    // Gestures begun and not yet ended on the parameter.
    int openGestures(int index) const { return count(Event::begin, index) - count(Event::end, index); }

    std::vector<Event> events;
};

// The processor that owns the parameters, as a plug-in does.
class ParameterHolder : public StandInProcessor
{
public:
    ParameterHolder() : StandInProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo())) {}
    const juce::String getName() const override { return "controls"; }
};

// The painter's animations started since the last call, one bit per animation.
unsigned takeStartedAnimations(juce::ZebControl& control);

class ControlHost
{
public:
    ControlHost();
    ~ControlHost();

    // A popup menu a control asked to show, with the callback that hears its result.
    struct ShownMenu
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::unique_ptr<juce::ModalComponentManager::Callback> callback;
    };

    juce::ZebAudioParameter& parameter(unsigned index) const;
    juce::AudioProcessor& getProcessor() const { return *processor; }
    juce::ZebInputEnvironment environment();
    // The editor's part of the value loop: the control shows the parameter's value.
    static void showParameterValue(juce::ZebControl& control, const juce::ZebAudioParameter& parameter);

    juce::MouseEvent mouse(juce::Component& target, int modifiers, int clicks = 1, juce::Point<float> at = {30, 50});
    // A drag event: the mouse moved since the press.
    juce::MouseEvent drag(juce::Component& target, int modifiers, juce::Point<float> at);
    juce::KeyPress key(int code, int modifiers = 0) const
    {
        return juce::KeyPress(code, juce::ModifierKeys(modifiers), 0);
    }

    GestureRecorder recorder;
    // Both clocks of the environment, and the time of the mouse events made here.
    std::int64_t clock = 100000;
    juce::Component* focused = nullptr;
    std::vector<int> keysDown;
    std::vector<ShownMenu> menus;

private:
    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<ParameterHolder> processor;
};
