#pragma once

// A stereoscope fed the way the sketch feeds it: meter messages of one block each, then one
// update per 1/60 s frame. Signals are functions of (channel, sample index).

#include "ui/sketches/KRNStereoscope.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

using StereoSignal = std::function<float(unsigned channel, unsigned long index)>;

// White noise, uniform in [-0.5, 0.5), a different sequence per channel.
inline float stereoNoise(unsigned channel, unsigned long index)
{
    std::uint64_t z = index * 2 + channel + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / 9007199254740992.0 - 0.5);
}

struct StereoscopeFeed
{
    static constexpr float frame = 1.0f / 60.0f;
    static constexpr int blockSize = 256;

    static ZevSketchAudioParams audioAt(double sampleRate)
    {
        ZevSketchAudioParams params = defaultSketchAudioParams();
        params.innerSampleRate = sampleRate;
        params.innerBlockSize = blockSize;
        return params;
    }

    explicit StereoscopeFeed(StereoSignal source, double rate = 48000.0)
        : sampleRate(rate), signal(std::move(source)), scope(0, audioAt(rate))
    {
    }

    // frames samples of the signal in messages of at most one block.
    void feed(unsigned frames)
    {
        SharedMeterTypes::KRNAudioBufferMeter<float> message;
        message.samples = std::make_unique<KRNArrayM<float>>(2u, static_cast<unsigned>(blockSize));
        while (frames > 0)
        {
            const unsigned n = std::min(frames, static_cast<unsigned>(blockSize));
            for (unsigned c = 0; c < 2; ++c)
                for (unsigned i = 0; i < n; ++i)
                    (*message.samples)[c][i] = signal(c, next + i);
            message.numFrames = n;
            scope.processMeterData(message);
            next += n;
            frames -= n;
        }
    }

    // The first frame: the whole window filled with the signal, then one update.
    void start()
    {
        feed(static_cast<unsigned>(blockSize) + scope.bins.n);
        scope.update(frame);
    }

    // Later frames: one frame's worth of audio, then one update.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            feed(static_cast<unsigned>(std::floor(double(frame) * sampleRate)));
            scope.update(frame);
        }
    }

    double sampleRate;
    StereoSignal signal;
    unsigned long next = 0;
    juce::ScopedJuceInitialiser_GUI gui;
    KRNStereoscope scope;
};
