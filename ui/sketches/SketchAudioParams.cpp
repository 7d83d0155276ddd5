/*
 * Provides a fallback audio configuration and the tests that compare configurations or decide
 * whether one can carry a sketch; the fallback itself passes the latter.
 */
#include "ui/sketches/SketchAudioParams.h"

ZevSketchAudioParams defaultSketchAudioParams()
{
    ZevSketchAudioParams params;
    params.innerBlockSize = 256;
    params.outerBlockSize = 256;
    params.innerSampleRate = 48000.0;
    params.outerSampleRate = 48000.0;
    params.inputChannels = 2;
    params.outputChannels = 2;
    params.latency = 0;
    params.inputLayoutId = 1;
    params.outputLayoutId = 1;
    return params;
}

bool sameSketchConfiguration(const ZevSketchAudioParams& a, const ZevSketchAudioParams& b)
{
    // Any single differing field, latency included, makes the configurations different.
    return a.innerBlockSize == b.innerBlockSize && a.outerBlockSize == b.outerBlockSize &&
           a.innerSampleRate == b.innerSampleRate && a.outerSampleRate == b.outerSampleRate &&
           a.inputChannels == b.inputChannels && a.outputChannels == b.outputChannels && a.latency == b.latency &&
           a.inputLayoutId == b.inputLayoutId && a.outputLayoutId == b.outputLayoutId;
}

bool canHostSketch(const ZevSketchAudioParams& params)
{
    // A NaN sample rate fails the comparison too. The outer block size and rate are not examined.
    return params.innerBlockSize != 0 && params.innerSampleRate > 0.0 && params.inputChannels != 0 &&
           params.outputChannels != 0;
}
