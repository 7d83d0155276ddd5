#pragma once

// The focus tests' window: juce's GUI on the test's X server, the plug-in's parameters in a
// processor, and one plain control per parameter.

#include "plugin/ZebAudioParameter.h"
#include "testing/StandInProcessor.h"
#include "ui/controls/ZebControl.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <memory>
#include <vector>

class ParameterProcessor : public StandInProcessor
{
public:
    ParameterProcessor();
    const juce::String getName() const override { return "editor tests"; }
    juce::ZebAudioParameter& parameter(unsigned index) const;
};

// The parameters' controls at their canvas rectangles in a window on the desktop, indexed by
// parameter index as the editor's control list. juce's GUI lives as long as the window: one left
// running until the program's exit fails in its shutdown there.
class ControlWindow
{
public:
    ControlWindow();
    ~ControlWindow();

    JuceDesktop desktop;
    ParameterProcessor processor;
    juce::Component window;
    std::vector<std::shared_ptr<juce::ZebControl>> controls;
};
