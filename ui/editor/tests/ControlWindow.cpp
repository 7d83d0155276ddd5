/*
 * Builds a processor with the plug-in's parameters and a desktop window with one control for each.
 * Both loops run in parameter order, so one index finds a parameter's specification and its
 * control. The constructor runs messages until the window shows.
 */
#include "ui/editor/tests/ControlWindow.h"

#include "product/ParameterSpec.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/TestImages.h"

ParameterProcessor::ParameterProcessor()
    : StandInProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo()))
{
    for (unsigned i = 0; i < parameterCount; ++i)
        addParameter(new juce::ZebAudioParameter(i, parameterSpecs[i].defaultValue));
}

juce::ZebAudioParameter& ParameterProcessor::parameter(unsigned index) const
{
    // The cast relies on the constructor adding parameters of this type.
    return *static_cast<juce::ZebAudioParameter*>(getParameters()[static_cast<int>(index)]);
}

ControlWindow::ControlWindow()
{
    window.setBounds(0, 0, 736, 382);
    for (unsigned i = 0; i < parameterCount; ++i)
    {
        auto control = std::make_shared<juce::ZebControl>(processor.parameter(i), i, juce::ZebControl::Options{},
                                                          juce::ZebControl::TapOptions{});
        const CanvasRect& bounds = parameterSpecs[i].bounds;
        control->setBounds(static_cast<int>(bounds.x), static_cast<int>(bounds.y), static_cast<int>(bounds.width),
                           static_cast<int>(bounds.height));
        // The window does not own the control; the shared pointer in the list keeps it alive.
        window.addAndMakeVisible(*control);
        controls.push_back(std::move(control));
    }
    window.addToDesktop(0);
    window.setVisible(true);
    runMessagesUntil([this] { return window.isShowing(); }, "the control window to show");
}

ControlWindow::~ControlWindow()
{
    // Runs before the members are destroyed, controls first and the desktop last.
    window.removeFromDesktop();
}
