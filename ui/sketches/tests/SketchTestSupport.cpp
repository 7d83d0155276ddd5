/*
 * Paints flat colours, logs events and builds sketches on demand, so tests can check what passes
 * between a sketch host and its widgets. The fixture gives the host a factory that asks the test's
 * build function for widgets whenever a sketch is made. Focus and held keys come from fixture
 * fields instead of the window system, and the processor's listener logs the indices of the
 * parameters reported to it.
 */
#include "ui/sketches/tests/SketchTestSupport.h"

#include "product/ParameterSpec.h"

#include <algorithm>
#include <stdexcept>

ProbeWidget::ProbeWidget(int id, std::vector<gfx::Color> colours) : KRNSketch(id), draws(colours.size(), 0)
{
    for (unsigned n = 0; n < colours.size(); ++n)
        defineSkiaDrawLayer(n, [this, n, colour = colours[n]](gfx::Canvas* canvas) {
            // Throws before the count, so a failed draw leaves draws[n] as it was.
            if (failing)
                throw std::runtime_error("probe widget failed to draw");
            ++draws[n];
            gfx::Paint paint;
            paint.color = colour;
            canvas->drawPaint(paint);
        });
}

bool ProbeWidget::mouseEvent(int type, const juce::MouseEvent& event, std::vector<SketchChange>& changes)
{
    received.push_back({type, event.position});
    // At a width of 250 a press at x = 50 asks for 0.2. Nothing is clamped here: a drag past the
    // edge gives a value outside 0 to 1.
    if (parameter >= 0 && (type == SketchMouse::down || type == SketchMouse::drag))
        changes.push_back({static_cast<unsigned>(parameter), event.position.x / layout->bounds.width, 0, false});
    return true;
}

void ProbeWidget::keyPressed(const juce::KeyPress&, std::vector<int>& changedParameters)
{
    if (keyParameter >= 0)
        changedParameters.push_back(keyParameter);
}

void HostListener::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float)
{
    values.push_back(index);
}

void HostListener::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    begins.push_back(index);
}

void HostListener::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    ends.push_back(index);
}

ParameterProcessor::ParameterProcessor()
    : StandInProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo()))
{
    for (unsigned i = 0; i < parameterCount; ++i)
        addParameter(new juce::ZebAudioParameter(i, parameterSpecs[i].defaultValue));
    addListener(&listener);
}

ParameterProcessor::~ParameterProcessor()
{
    // The listener member is destroyed before the base class that holds a pointer to it.
    removeListener(&listener);
}

// The factory and the environment reach the other members through this, so host must stay declared
// last: built after them, destroyed before them.
SketchHostFixture::SketchHostFixture(Build build_, bool gpu)
    : build(std::move(build_)), host(
                                    processor, gpu,
                                    [this](const ZebSketchAbstract::Settings& settings, const ZevSketchAudioParams&,
                                           const std::shared_ptr<MeterMessaging>& hub) {
                                        ++sketchesMade;
                                        auto sketch = std::make_unique<ZebSketchAbstract>(settings, environment());
                                        // Without a build function the sketch has no widgets;
                                        // calling an empty std::function would throw.
                                        if (build)
                                            for (auto& widget : build(hub))
                                                sketch->addWidget(std::move(widget));
                                        return sketch;
                                    },
                                    environment())
{
}

juce::MouseEvent SketchHostFixture::mouse(juce::Point<float> at, juce::Point<float> pressedAt, int clicks)
{
    const juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Time now = juce::Time::getCurrentTime();
    // The event counts as dragged only when the two points differ.
    return {source, at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &host, &host, now, pressedAt, now, clicks, at != pressedAt};
}

juce::ZebInputEnvironment SketchHostFixture::environment()
{
    juce::ZebInputEnvironment env;
    env.focusedComponent = [this] { return focused; };
    env.grabFocus = [this](juce::Component& component) { focused = &component; };
    env.giveAwayFocus = [this](juce::Component& component) {
        // A component that no longer holds the focus must not clear another's.
        if (focused == &component)
            focused = nullptr;
    };
    env.isKeyDown = [this](int code) { return std::find(keysDown.begin(), keysDown.end(), code) != keysDown.end(); };
    return env;
}
