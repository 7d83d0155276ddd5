#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNAudioConfig.h"

// A magnitude equaliser as its owner holds it: a curve in dB over equally spaced frequency
// points, realised as an FIR filter and run over blocks of either sample type. U is the type
// of curves and frequencies.
template <typename U>
class KRNFAMEQBase
{
public:
    // Builds the equaliser for filters of `length` taps (a power of two, at least 2):
    // minimum phase (no latency) or linear phase (latency length/2), with a Kaiser window
    // whose beta is windowFactor·61440/length (half that for linear phase). Call before
    // anything but numBins and binFrequencies. Throws std::bad_alloc when an allocation fails.
    virtual void init(const KRNAudioConfig& config, unsigned int length, bool linearPhase, U windowFactor) = 0;
    virtual ~KRNFAMEQBase() = default;

    // Clears the signal state. A design that waits is taken up at once, without a crossfade;
    // a running crossfade goes on.
    virtual void reset() = 0;
    // Duration of the crossfade to a new filter; 0 switches at once.
    virtual void setCrossfadeMs(U ms) = 0;

    // The number of curve points, length/2 (0 before init).
    virtual unsigned int numBins() const = 0;
    // out[i] = i·sampleRate/length for every curve point; nothing before init.
    virtual void binFrequencies(U* out) const = 0;

    // Takes numBins() values in dB (count is not read; null means flat). Outside a crossfade
    // the filter is designed at once, on the calling thread; during one the latest curve waits
    // for its end. Allocates nothing.
    virtual void setCurveDb(const U* curve, unsigned int count) = 0;
    // A curve from count ≥ 1 (frequency, dB) points in ascending frequency order, interpolated
    // in log frequency and held flat beyond the ends. The frequencies are clamped to
    // 1 … sampleRate/2 in place.
    virtual void setCurveFromPoints(U* frequencies, const U* gainsDb, unsigned int count) = 0;

    // Filters the first n ≤ blockSize frames in place; io has at least the configured channel
    // count. False when the block was left unchanged: a flat minimum-phase filter and no
    // crossfade. The other sample type than the equaliser's own is converted in and, when
    // filtered, back.
    virtual bool process(KRNArrayM<float>& io, unsigned int n) = 0;
    virtual bool process(KRNArrayM<double>& io, unsigned int n) = 0;
};
