#pragma once

#include "plugin/ZebProcessingStatus.h"

// The audio configuration a sketch and its widgets are built for: the record the processor
// publishes for the window on every preparation (its meter hub travels beside the fields).
using ZevSketchAudioParams = ZebAudioParamsForUI;

// What a window gets when no configuration ever arrives: 256-sample blocks at 48 kHz, stereo in
// and out, no latency, stereo layouts, no meter hub.
ZevSketchAudioParams defaultSketchAudioParams();

// The nine fields are equal (sample rates compared exactly); the hub is not compared.
bool sameSketchConfiguration(const ZevSketchAudioParams& a, const ZevSketchAudioParams& b);

// A sketch can be built: an engine block size and sample rate, inputs and outputs.
bool canHostSketch(const ZevSketchAudioParams& params);
