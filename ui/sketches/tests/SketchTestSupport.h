#pragma once

// Small widgets and a host around them for the sketch framework's tests: a widget whose layers
// paint one colour each and that records what reaches it, a processor with the plug-in's 24
// parameters whose listener records what the host would hear, and a sketch host over it whose
// factory builds the test's widgets.

#include "testing/StandInProcessor.h"
#include "ui/sketches/ZebSketchPublic.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// A widget of a layout area (0 "Stereo Field", 1 "Output Level", 2 "Sidebar") whose layer n is
// filled with colours[n]; it records the mouse events it gets and answers a press or drag with a
// change of its parameter to the press's x over the width.
class ProbeWidget : public KRNSketch
{
public:
    struct Received
    {
        int type;
        juce::Point<float> position;
    };

    ProbeWidget(int id, std::vector<gfx::Color> colours);

    bool mouseEvent(int type, const juce::MouseEvent& event, std::vector<SketchChange>& changes) override;
    void keyPressed(const juce::KeyPress& key, std::vector<int>& changedParameters) override;

    std::vector<Received> received;
    // Draw calls per layer.
    std::vector<int> draws;
    // The parameter its drags change; none when negative.
    int parameter = -1;
    // The parameter its arrow keys step; none when negative.
    int keyParameter = -1;
    // Thrown from every draw when set.
    bool failing = false;
};

// What the host hears of the parameters.
class HostListener : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;

    std::vector<int> begins, ends, values;
};

class ParameterProcessor : public StandInProcessor
{
public:
    ParameterProcessor();
    ~ParameterProcessor() override;
    const juce::String getName() const override { return "sketches"; }

    HostListener listener;
};

// A host whose sketches are made of the widgets `build` returns; counts the sketches it made.
struct SketchHostFixture
{
    using Build = std::function<std::vector<std::shared_ptr<KRNSketch>>(const std::shared_ptr<MeterMessaging>&)>;

    explicit SketchHostFixture(Build build = {}, bool gpu = false);

    juce::MouseEvent mouse(juce::Point<float> at, juce::Point<float> pressedAt, int clicks = 1);
    // Focus and held keys as the test sets them.
    juce::ZebInputEnvironment environment();

    juce::ScopedJuceInitialiser_GUI gui;
    ParameterProcessor processor;
    Build build;
    int sketchesMade = 0;
    juce::Component* focused = nullptr;
    std::vector<int> keysDown;
    ZebSketchPublic host;
};
