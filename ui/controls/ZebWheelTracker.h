#pragma once

#include "product/ParameterQuantiser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>

namespace juce
{
// The wheel state of one control: the time of the last wheel event it handled, the trackpad
// movement not yet turned into a change, and the time of its last wheel step. Turns wheel events
// into a movement in value-area pixels (positive moves the value up): a mouse wheel moves at
// once, a trackpad (smooth events) only once the movement gathered within a stretch of events
// reaches the control's threshold. Times are the events' milliseconds. Message thread.
class ZebWheelTracker
{
public:
    struct Motion
    {
        float distance = 0.0f;
        bool smooth = false;
    };

    // Trackpad movement a control needs: more for the wide arrow selector, which only steps.
    static float smoothThreshold(bool wideArrowSelector);

    // The movement of one event. Nothing for an event in the same millisecond as the last one
    // handled or during a press (both ignored), for trackpad movement still below the threshold
    // (kept for the next event; a pause of more than 150 ms starts it again from zero), and for
    // a wheel event without movement. Fine granularity moves a quarter as far, inertial events
    // half as far; a horizontal mouse wheel counts the other way.
    std::optional<Motion> take(std::int64_t time, const MouseWheelDetails& wheel, StepGranularity granularity,
                               bool invertWheel, bool pressInProgress, bool wideArrowSelector);

    // More than 150 ms passed since the last step.
    bool isStepDue(std::int64_t time) const { return time - lastStepTime > 150; }
    void recordStep(std::int64_t time) { lastStepTime = time; }
    // Forgets the gathered trackpad movement.
    void clear() { gathered = {}; }

private:
    Point<float> gathered;
    std::int64_t lastWheelTime = 0;
    std::int64_t lastStepTime = 0;
};
} // namespace juce
