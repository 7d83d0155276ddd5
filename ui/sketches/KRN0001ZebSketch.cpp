/*
 * Assembles the window's widgets and decides each frame what the sidebar shows. Meter data reaches
 * the level meter, goniometer and stereoscope through hub listeners, while parameter values reach
 * the curves through update. The goniometer and the response view share one area, so showCurve and
 * showGoniometer hide one whenever they reveal the other. The focused control picks the branch,
 * and curves are recomputed only on a focus move or a parameter change.
 */
#include "ui/sketches/KRN0001ZebSketch.h"

#include "product/ParameterIndex.h"

#include <algorithm>
#include <array>

using namespace ParameterIndex;

namespace
{
// The layout areas the widgets draw in.
enum SketchArea : int
{
    stereoField = 0,
    outputLevel = 1,
    sidebar = 2,
};

constexpr KRNRange<float> responseFrequencies{30.0f, 20000.0f};
constexpr float responseResolution = 1.0f;

// The controls whose focus brings each curve, and the parameters the curves are made of.
constexpr std::array<unsigned, 4> equalisationControls{bassGain, trebleGain, bassFreq, trebleFreq};
constexpr std::array<unsigned, 2> compensationControls{outputGain, compensation};
// Wider than the controls above: dim and dimLevel do not bring up the curve by taking focus, but a
// change to either must still recompute it while it is shown.
constexpr std::array<unsigned, 4> compensationInputs{outputGain, dim, dimLevel, compensation};

template <std::size_t n>
bool isOneOf(int focused, const std::array<unsigned, n>& controls)
{
    // A negative focus, such as the initial -1, converts to a huge unsigned value and so matches
    // no parameter index.
    return std::find(controls.begin(), controls.end(), static_cast<unsigned>(focused)) != controls.end();
}

// A hub listener that keeps its widget alive.
template <typename Widget>
MeterMessaging::Listener meterHandler(const std::shared_ptr<Widget>& widget)
{
    // The widget is captured by shared pointer, so the listener can still run after the sketch has
    // released its own reference.
    return [widget](const MeterData& data) { widget->processMeterData(data); };
}
} // namespace

KRN0001ZebSketch::KRN0001ZebSketch(Settings settings, const ZevSketchAudioParams& audio, MeterMessaging* hub)
    : ZebSketchAbstract(settings),
      levelMeter(std::make_shared<KRNLevelMeter>(outputLevel, KRNLevelMeter::ColorPreset::monochrome)),
      crossfeedDiagram(std::make_shared<KRNCrossfeedSketch>(stereoField, audio)),
      stereoscope(std::make_shared<KRNStereoscope>(stereoField, audio)),
      goniometer(std::make_shared<KRNGoniometer>(sidebar, audio)),
      frequencyResponse(std::make_shared<KRNFreqResp>(sidebar, responseFrequencies, responseResolution)),
      stereoscopeBackground(std::make_shared<KRNStereoscopeBackground>(stereoField)),
      curves(frequencyResponse->frequencies.data(), frequencyResponse->pointCount, audio.innerSampleRate)
{
    // Compositing follows this order: the background under the diagram under the stereoscope, the
    // response view over the goniometer.
    addWidget(levelMeter);
    addWidget(stereoscopeBackground);
    addWidget(crossfeedDiagram);
    addWidget(stereoscope);
    addWidget(goniometer);
    addWidget(frequencyResponse);

    // The goniometer is the starting view. This has to be set here because update calls
    // showGoniometer only when the focus moves, and a focus that is still -1 does not count as a
    // move.
    frequencyResponse->setLayersHidden(true);
    frequencyResponse->showGrid = true;

    if (hub != nullptr)
        registerMeterStreams(*hub, audio);
}

std::unique_ptr<ZebSketchAbstract> KRN0001ZebSketch::create(const Settings& settings, const ZevSketchAudioParams& audio,
                                                            const std::shared_ptr<MeterMessaging>& hub)
{
    // The hub is passed as a plain pointer because the constructor uses it only to register
    // listeners; the sketch does not keep it.
    return std::make_unique<KRN0001ZebSketch>(settings, audio, hub.get());
}

void KRN0001ZebSketch::registerMeterStreams(MeterMessaging& hub, const ZevSketchAudioParams& audio)
{
    // Each store holds messages of the engine's block: the host's block scaled by the oversampling.
    const auto frames = static_cast<unsigned>(audio.innerBlockSize);
    const auto inputs = static_cast<unsigned>(audio.inputChannels);
    const auto outputs = static_cast<unsigned>(audio.outputChannels);
    hub.addListener(goniometerStream, meterHandler(goniometer), outputs, frames);
    hub.addListener(levelStream, meterHandler(levelMeter), inputs, frames);
    hub.addListener(stereoFieldStream, meterHandler(stereoscope), outputs, frames);
}

void KRN0001ZebSketch::update(float)
{
    // Compared before the stored value is overwritten, otherwise a move could not be detected.
    const bool focusMoved = focusedControl != previousFocusedControl;
    previousFocusedControl = focusedControl;

    if (isOneOf(focusedControl, equalisationControls))
        updateEqualisation(focusMoved);
    else if (isOneOf(focusedControl, compensationControls))
        updateCompensation(focusMoved);
    else if (focusMoved)
        showGoniometer();

    // Called every frame, which is cheap because an unchanged state returns at once. setAmount has
    // no such check: it restarts the fade and redesigns the filters, hence the condition.
    crossfeedDiagram->setHighlighted(focusedControl == static_cast<int>(amount));
    if (smoothedChanged[amount])
        crossfeedDiagram->setAmount(plainSmoothed[amount]);
}

template <std::size_t n>
bool KRN0001ZebSketch::anyChanged(const std::array<unsigned, n>& parameters) const
{
    return std::any_of(parameters.begin(), parameters.end(), [this](unsigned i) { return smoothedChanged[i]; });
}

void KRN0001ZebSketch::updateEqualisation(bool focusMoved)
{
    // A focus move recomputes even with unchanged parameters, since the view may still hold the
    // compensation curve or be hidden.
    const bool recompute = focusMoved || anyChanged(equalisationControls);
    if (recompute)
        curves.computeEqualisation(plainSmoothed[bassGain], plainSmoothed[trebleGain], plainSmoothed[bassFreq],
                                   plainSmoothed[trebleFreq]);
    const float r = curves.equalisationRange;
    // The range must be set before showCurve: setCurve converts levels to heights with the range
    // in force at that moment, and setRange does not convert a stored curve again.
    frequencyResponse->setRange({-r, r});
    if (recompute)
        showCurve(curves.bassCurve.data());
}

void KRN0001ZebSketch::updateCompensation(bool focusMoved)
{
    // Tests all four inputs of the curve, not just the two controls that can bring it up.
    const bool recompute = focusMoved || anyChanged(compensationInputs);
    if (recompute)
        curves.computeCompensation(plainSmoothed[outputGain], plainSmoothed[dim], plainSmoothed[dimLevel],
                                   plainSmoothed[compensation]);
    frequencyResponse->setRange(curves.compensationRange);
    if (recompute)
        showCurve(curves.compensationCurve.data());
}

void KRN0001ZebSketch::showCurve(const float* curve)
{
    // The view converts the values into its own array during this call, so the curve buffer may be
    // overwritten by the next computation.
    frequencyResponse->setCurve(curve);
    goniometer->setLayersHidden(true);
    frequencyResponse->setLayersHidden(false);
}

void KRN0001ZebSketch::showGoniometer()
{
    frequencyResponse->setLayersHidden(true);
    goniometer->setLayersHidden(false);
}
