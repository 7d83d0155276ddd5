#pragma once

#include "signals/ZebSignals.h"

#include <atomic>

// One animation of a painter: a progress from 0 to 1 that the painter advances once per painted
// frame, with optional extra cycles, and a per-frame factor for values that follow a target
// exponentially. The message thread starts runs and collects their ends (frameUpdate); the
// painting thread advances them. The fields both threads touch are atomics; firstDraw,
// animateFromStart and the repeat counters each have one writer.
struct SketchTransition
{
    SketchTransition();
    SketchTransition(const SketchTransition&) = delete;
    SketchTransition& operator=(const SketchTransition&) = delete;

    // Sets the run length in milliseconds; step and smoothing are recomputed only when it changes.
    void setDuration(float milliseconds);
    // Begins a run, or, before the owner's first frame or without animateFromStart, a run that is
    // already at its end.
    void start();
    // Painting thread, after a frame was painted.
    void advance();
    // Message thread, once per frame: emits finishedSignal for a run that ended.
    void frameUpdate();
    // previous moved one frame towards target while the run is under way, else target itself.
    float follow(float previous, float target) const;

    // Emitted on the message thread after a run ended.
    ZebSignals::Signal<void()> finishedSignal;
    std::atomic<bool> running{false};
    std::atomic<float> progress{1.0f};
    std::atomic<float> duration{150.0f};
    std::atomic<float> step;
    // What is left of a distance after one duration of following.
    std::atomic<float> base;
    bool firstDraw = true;
    bool animateFromStart = true;
    float frameRate = 60.0f;
    std::atomic<float> smoothing;
    // Extra cycles after the first; a run ends once repeatCount reaches repeatLimit.
    int repeatLimit = 0;
    int repeatStep = 1;
    std::atomic<bool> skipToEnd{false};
    int repeatCount = 0;
    // A run that ends while a start is still unseen by frameUpdate goes on running.
    std::atomic<bool> restartRequested{false};
    std::atomic<bool> finished{false};

private:
    void computeRates(float milliseconds);
};
