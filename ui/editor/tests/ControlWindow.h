#pragma once

// What the editor's tests share: juce's GUI on the test's X server, the plug-in's parameters in a
// processor, and one plain control per parameter.

#include "plugin/ZebAudioParameter.h"
#include "testing/StandInProcessor.h"
#include "ui/controls/ZebControl.h"

#include <memory>
#include <vector>

// juce's GUI, started once for the windows of the whole test program. Tests that make no window
// start a GUI of their own (JuceDesktop): one left running without a window fails at exit.
void editorTestDesktop();

class ParameterProcessor : public StandInProcessor
{
public:
    ParameterProcessor();
    const juce::String getName() const override { return "editor tests"; }
    juce::ZebAudioParameter& parameter(unsigned index) const;
};

// The parameters' controls at their canvas rectangles in a window on the desktop, indexed by
// parameter index as the editor's control list.
class ControlWindow
{
public:
    ControlWindow();
    ~ControlWindow();

    ParameterProcessor processor;
    juce::Component window;
    std::vector<std::shared_ptr<juce::ZebControl>> controls;
};
