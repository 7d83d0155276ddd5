/*
 * Turns wheel events into signed distances. Smooth devices add up in gathered until a threshold is
 * reached, while notched wheels report each event by itself. Timing decides first whether an event
 * counts and whether older movement still does.
 */
#include "ui/controls/ZebWheelTracker.h"

#include <array>
#include <cmath>

namespace juce
{
namespace
{
constexpr std::int64_t pauseThatRestarts = 150; // ms
constexpr float trackpadScale = 512.0f * 0.25f;
constexpr float mouseWheelScale = 25.6f;

// The x movement where it is the larger, else the y movement.
float dominant(float x, float y)
{
    // Equal movements go to y.
    return std::fabs(x) > std::fabs(y) ? x : y;
}
} // namespace

float ZebWheelTracker::smoothThreshold(bool wideArrowSelector)
{
    constexpr std::array<float, 2> thresholds{0.5f, 3.0f};
    return thresholds[wideArrowSelector ? 1 : 0];
}

std::optional<ZebWheelTracker::Motion> ZebWheelTracker::take(std::int64_t time, const MouseWheelDetails& wheel,
                                                             StepGranularity granularity, bool invertWheel,
                                                             bool pressInProgress, bool wideArrowSelector)
{
    const std::int64_t elapsed = time - lastWheelTime;
    // Events with an unchanged timestamp or during a press leave the state untouched,
    // lastWheelTime included.
    if (elapsed == 0 || pressInProgress)
        return std::nullopt;
    if (elapsed > pauseThatRestarts)
        clear();
    lastWheelTime = time;

    float dy = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (invertWheel)
        dy = -dy;
    constexpr std::array<float, 2> granularityScale{1.0f, 0.25f};
    // The factors multiply: an inertial event in fine granularity counts 0.25 × 0.5 = 0.125.
    const float scale = granularityScale[granularity == StepGranularity::fine ? 1 : 0] *
                        (wheel.isInertial ? 0.5f : 1.0f);
    const Point<float> movement{wheel.deltaX * scale, dy * scale};

    if (wheel.isSmooth)
    {
        // The sum is kept after a motion is returned, so the next event adds to it unless it is
        // cleared in between.
        gathered += movement * trackpadScale;
        const float distance = dominant(gathered.x, gathered.y);
        if (std::fabs(distance) < smoothThreshold(wideArrowSelector))
            return std::nullopt;
        return Motion{distance, true};
    }
    const Point<float> steps = movement * mouseWheelScale;
    // Sideways movement changes sign here, unlike in the smooth branch.
    const float distance = std::fabs(steps.x) > std::fabs(steps.y) ? -steps.x : steps.y;
    if (distance == 0.0f)
    {
        clear();
        return std::nullopt;
    }
    return Motion{distance, false};
}
} // namespace juce
