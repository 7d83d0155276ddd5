#include "plugin/ZebCPUUsage.h"

void ZebCPUUsage::begin(Clock::time_point now)
{
    if (!armed.load())
        return;
    if (mean.load() == -1.0f)
        count = 0;
    startTime = now;
    started = true;
}

void ZebCPUUsage::end(Clock::time_point now, std::int64_t numSamples, double sampleRate)
{
    if (!started)
        return;
    started = false;
    const auto elapsed = std::chrono::duration<double, std::nano>(now - startTime);
    // Milliseconds per sample × samples per second × 0.1: the block's duration in percent of the
    // real time it covers.
    const double load = elapsed.count() * 1.0e-6 / static_cast<double>(numSamples) * sampleRate * 0.1;
    const std::int64_t previousCount = count++;
    runningMean = previousCount == 0 ? load : runningMean + (load - runningMean) / static_cast<double>(count);
    mean.store(static_cast<float>(runningMean));
}
