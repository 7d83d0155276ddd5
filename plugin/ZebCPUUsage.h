#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// A load meter: the time blocks take as a running mean percentage of the real time they cover.
// The window arms it and reads the mean; setting the mean to -1 asks for a fresh average. The
// measurements run on one thread (the audio thread, or the window's renderer for the second meter).
class ZebCPUUsage
{
public:
    // Written by the window.
    std::atomic<bool> armed{false};
    // The running mean in percent, published after each measurement; -1 until the first one.
    std::atomic<float> mean{-1.0f};

    using Clock = std::chrono::steady_clock;

    // Starts a measurement at now when armed; a mean of exactly -1 starts a new average.
    void begin(Clock::time_point now);
    // Ends a running measurement at now, of a block of numSamples (above 0) at sampleRate, and
    // folds its load into the mean.
    void end(Clock::time_point now, std::int64_t numSamples, double sampleRate);

private:
    bool started = false;
    Clock::time_point startTime;
    std::int64_t count = 0;
    double runningMean = 0.0;
};
