#pragma once

#include "dsp/MeterMessaging.h"
#include "ui/sketches/KRNCrossfeedSketch.h"
#include "ui/sketches/KRNFreqResp.h"
#include "ui/sketches/KRNGoniometer.h"
#include "ui/sketches/KRNLevelMeter.h"
#include "ui/sketches/KRNStereoscope.h"
#include "ui/sketches/KRNStereoscopeBackground.h"
#include "ui/sketches/SidebarCurves.h"
#include "ui/sketches/SketchAudioParams.h"
#include "ui/sketches/ZebSketchAbstract.h"

#include <array>
#include <cstddef>
#include <memory>

// The plug-in window's sketch: the output level bar, the stereo field (its background, the
// crossfeed diagram and the stereoscope) and the Sidebar, which shows the goniometer or,
// while an equalisation or compensation control has keyboard focus, that control's curve. Built
// on the OpenGL thread for one audio configuration; the meter widgets listen to the engine's
// streams through its hub.
class KRN0001ZebSketch : public ZebSketchAbstract
{
public:
    // The engine's meter streams.
    enum MeterStream : unsigned
    {
        stereoFieldStream = 0,
        levelStream = 1,
        goniometerStream = 2,
    };

    // Without a hub no meter listens and the meters stay at rest.
    KRN0001ZebSketch(Settings settings, const ZevSketchAudioParams& audio, MeterMessaging* hub);

    // The window's sketch factory.
    static std::unique_ptr<ZebSketchAbstract> create(const Settings& settings, const ZevSketchAudioParams& audio,
                                                     const std::shared_ptr<MeterMessaging>& hub);

    // Once per frame, from the smoothed parameter values and the focused control.
    void update(float dt) override;

    std::shared_ptr<KRNLevelMeter> levelMeter;
    std::shared_ptr<KRNCrossfeedSketch> crossfeedDiagram;
    std::shared_ptr<KRNStereoscope> stereoscope;
    std::shared_ptr<KRNGoniometer> goniometer;
    std::shared_ptr<KRNFreqResp> frequencyResponse;
    std::shared_ptr<KRNStereoscopeBackground> stereoscopeBackground;
    int previousFocusedControl = -1;
    // The curves on the response view's grid, the views' ranges and the response evaluator.
    SidebarCurves curves;

private:
    void registerMeterStreams(MeterMessaging& hub, const ZevSketchAudioParams& audio);
    // Both recompute the curve when one of their parameters changed or the focus moved.
    void updateEqualisation(bool focusMoved);
    void updateCompensation(bool focusMoved);
    // The Sidebar's response view in place of the goniometer, with a new curve.
    void showCurve(const float* curve);
    void showGoniometer();
    template <std::size_t n>
    bool anyChanged(const std::array<unsigned, n>& parameters) const;
};
