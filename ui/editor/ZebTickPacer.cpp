#include "ui/editor/ZebTickPacer.h"

#include <algorithm>

bool ZebTickPacer::frame(std::int64_t nowNanoseconds)
{
    if (!lastFrame.has_value())
    {
        lastFrame = nowNanoseconds;
        owed = 0;
        return true;
    }
    const std::int64_t interval = std::max<std::int64_t>(nowNanoseconds - *lastFrame, 0);
    lastFrame = nowNanoseconds;
    // A long gap (a busy machine, a display that paused) is not made up with a run of ticks.
    owed = std::min(owed + interval, 2 * periodNanoseconds);
    // This frame ticks when it lies nearer the step than the next frame will.
    if (owed + interval / 2 < periodNanoseconds)
        return false;
    owed -= periodNanoseconds;
    return true;
}
