#pragma once

// The window the host shows while the plug-in has no window of its own: the Amount slider at its
// place on the canvas and a text field, bound to the processor and painted on the software road,
// with the frame tick a window runs. Enough for the host's input, clipboard and pixel machinery.

#include "plugin/ZebAudioProcessor.h"
#include "product/CanvasTypes.h"
#include "ui/controls/ZebSlider.h"
#include "ui/controls/ZebTextEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Where the stand-in's text field lies on the canvas.
inline constexpr CanvasRect standInFieldBounds{120, 60, 200, 24};

class ZebStandInEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit ZebStandInEditor(juce::ZebAudioProcessor& processor);
    ~ZebStandInEditor() override;

    void paint(juce::Graphics& g) override;

    juce::ZebTextEditor field;

private:
    void timerCallback() override;

    juce::ZebAudioParameter& amountParameter;
    juce::ZebSlider amount;
};
