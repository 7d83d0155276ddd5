/*
 * Keeps the parameter values that widgets draw from and the state the widgets share, outside of
 * rendering. Once a frame, takeParameterValues clears the flags, moves new normalised pairs into
 * the targets, converts them to plain values and lets the smoothed copies follow while the
 * transition runs. Widgets see the results through views that point into this object's arrays.
 * Control states dim widgets by sketch id, and releasing GPU resources goes through the widgets
 * before the shared context.
 */
#include "ui/sketches/ZebSketchAbstract.h"

#include "product/ParameterMapping.h"
#include "vector/exports/Arithmetic.h"

#include <algorithm>

namespace
{
constexpr float transitionMilliseconds = 100.0f;
constexpr std::size_t gestureCapacity = 48;

double steadyMillisecondsNow()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

ZebSketchAbstract::ZebSketchAbstract(Settings settings_) : ZebSketchAbstract(settings_, juce::ZebInputEnvironment{}) {}

ZebSketchAbstract::ZebSketchAbstract(Settings settings_, juce::ZebInputEnvironment environment)
    : juce::ZebKeyHandler(std::move(environment)), settings(settings_), renderClock(steadyMillisecondsNow)
{
    makeParameterViews();
    transition.setDuration(transitionMilliseconds);
    openGestures.reserve(gestureCapacity);
}

ZebSketchAbstract::~ZebSketchAbstract() = default;

void ZebSketchAbstract::makeParameterViews()
{
    for (unsigned i = 0; i < numParameters; ++i)
    {
        // The views hold addresses, not copies, so they are set up once and show each new value
        // without being refreshed.
        targetViews[i] = {&plainTargets[i], &targetChanged[i], &targetWentUp[i], &targetWentDown[i]};
        smoothedViews[i] = {&plainSmoothed[i], &smoothedChanged[i], &smoothedWentUp[i], &smoothedWentDown[i]};
    }
}

void ZebSketchAbstract::setHostData(double, double tempo)
{
    // The base passes on the tempo alone; an override that needs the position has to take it here.
    setTempo(tempo);
}

void ZebSketchAbstract::resetMeters()
{
    for (const auto& widget : widgets)
        widget->resetMeters();
    fullRedraw = true;
}

void ZebSketchAbstract::addWidget(std::shared_ptr<KRNSketch> widget)
{
    widgets.push_back(std::move(widget));
    // Widgets of one layer group keep the order they were added in, and so their drawing order.
    // Adding a widget can shift the positions of others, which matters to stored indices such as
    // keyboardWidget.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const auto& a, const auto& b) { return a->layerGroup < b->layerGroup; });
    // Frames fill the active list without allocating.
    activeWidgets.reserve(widgets.size());
}

void ZebSketchAbstract::takeParameterValues(bool newValues, ParameterPairs& pairs)
{
    for (auto* flags :
         {&targetChanged, &targetWentUp, &targetWentDown, &smoothedChanged, &smoothedWentUp, &smoothedWentDown})
        flags->fill(false);

    if (firstValues)
    {
        for (unsigned i = 0; i < numParameters; ++i)
        {
            const float latest = pairs[i].load().first;
            // Target and smoothed value start equal, so the first frame shows the host's values
            // without a ramp. Both count as changed, but neither as gone up or down.
            normalisedTargets[i] = normalisedSmoothed[i] = latest;
            plainTargets[i] = plainSmoothed[i] = plainValueFromNormalised(i, latest);
            targetChanged[i] = smoothedChanged[i] = true;
        }
        firstValues = false;
    }
    else if (newValues)
    {
        for (unsigned i = 0; i < numParameters; ++i)
        {
            const auto [latest, earlier] = pairs[i].load();
            // The earlier value first, so that a value that changed and changed back between two
            // frames still counts as a change.
            if (earlier != latest && earlier != normalisedTargets[i])
                applyParameterValue(i, earlier);
            // A pair the message thread rewrote meanwhile stays for the next frame.
            pairs[i].compareExchange({latest, earlier}, {latest, latest});
            if (latest != normalisedTargets[i])
                applyParameterValue(i, latest);
        }
        transition.start();
    }

    // Called on frames without new values too, since a ramp started earlier has to go on.
    transition.frameUpdate();
    // After the ramp's last frame the smoothed values land on their targets.
    if (transition.running.load() || normalisedSmoothed != normalisedTargets)
        smoothParameterValues();
}

void ZebSketchAbstract::applyParameterValue(unsigned index, float value)
{
    const bool up = value > normalisedTargets[index];
    const bool down = value < normalisedTargets[index];
    // Directions accumulate within a frame. With a target of 0.3 and a pair of latest 0.3 and
    // earlier 0.7, the first call sets up, the second sets down, and the target ends at 0.3 with
    // both flags set. They are compared with the old target, so this must come before the
    // assignment below.
    targetWentUp[index] = smoothedWentUp[index] = targetWentUp[index] || up;
    targetWentDown[index] = smoothedWentDown[index] = targetWentDown[index] || down;
    normalisedTargets[index] = value;
    plainTargets[index] = plainValueFromNormalised(index, value);
    targetChanged[index] = true;
}

void ZebSketchAbstract::smoothParameterValues()
{
    // Compared before the step, so the frame on which a value lands still reports a change and its
    // plain value is converted one last time.
    for (unsigned i = 0; i < numParameters; ++i)
        smoothedChanged[i] = normalisedSmoothed[i] != normalisedTargets[i];
    // Once the ramp is over the targets are copied exactly; blending alone could leave a small
    // rest, and takeParameterValues and isSettled compare for equality.
    if (transition.running.load() && transition.progress.load() < 1.0f)
    {
        const float c = transition.smoothing.load();
        vKRN_vsMulsMulAdd(normalisedTargets.data(), 1.0f - c, normalisedSmoothed.data(), c, normalisedSmoothed.data(),
                          numParameters);
    }
    else
        normalisedSmoothed = normalisedTargets;
    for (unsigned i = 0; i < numParameters; ++i)
    {
        if (!smoothedChanged[i])
            continue;
        // Values still moving are drawn unquantised; once they land, quantised like the targets.
        plainSmoothed[i] = normalisedSmoothed[i] != normalisedTargets[i]
                               ? unquantisedPlainValueFromNormalised(i, normalisedSmoothed[i])
                               : plainValueFromNormalised(i, normalisedSmoothed[i]);
    }
}

void ZebSketchAbstract::applyControlStates(const SketchControlStates& states)
{
    for (const auto& [id, parameters] : states)
    {
        // One raised entry is enough; an empty list gives false.
        const bool state = std::any_of(parameters.begin(), parameters.end(),
                                       [](const auto& entry) { return entry.second; });
        for (const auto& widget : widgets)
        {
            if (widget->sketchId != id || widget->controlState == state)
                continue;
            widget->controlState = state;
            const bool dimmed = widget->dimRequest || state;
            // A widget that already asked to be dimmed looks the same whatever the control state,
            // so it is not rendered again. The flag is only raised here, as renderWidget lowers it
            // once the new look is drawn.
            if (dimmed != widget->dimmed)
                widget->dimChanged = true;
            widget->dimmed = dimmed;
        }
    }
}

void ZebSketchAbstract::releaseGPUResources()
{
    for (const auto& widget : widgets)
        widget->releaseGPUResources();
    if (gpuContext != nullptr)
        gpuContext->releaseAll();
    gpuContext.reset();
}
