/*
 * Moves a progress from 0 to 1 by a fixed step per painted frame. start sets running and the first
 * progress, and advance adds the step until the run ends and finished is set. frameUpdate turns
 * that flag into one signal on the message thread.
 */
#include "ui/controls/SketchTransition.h"

#include "ui/foundation/ZebSeriesExp.h"

#include <cmath>

SketchTransition::SketchTransition() : base(seriesExp(-5.0f))
{
    computeRates(duration.load());
}

void SketchTransition::computeRates(float milliseconds)
{
    // At 60 frames a second, 150 ms is 9 frames, so the step is 1/9 and nine factors of smoothing
    // multiply to base.
    const float newStep = 1.0f / (frameRate * milliseconds * 0.001f);
    step.store(newStep);
    smoothing.store(std::pow(base.load(), newStep));
}

void SketchTransition::setDuration(float milliseconds)
{
    if (duration.exchange(milliseconds) != milliseconds)
        computeRates(milliseconds);
}

void SketchTransition::start()
{
    running.store(true);
    restartRequested.store(true);
    progress.store(firstDraw || !animateFromStart ? 1.0f : 0.0f);
}

void SketchTransition::advance()
{
    if (!running.load())
        return;
    if (progress.load() < 1.0f)
    {
        const float next = progress.load() + step.load();
        progress.store(skipToEnd.load() || next >= 1.0f ? 1.0f : next);
    }
    if (progress.load() != 1.0f)
        return;
    // With repeatLimit 2 and repeatStep 1, the count goes 0, 1, 2 and the third cycle is the last.
    if (repeatCount >= repeatLimit || skipToEnd.load())
    {
        running.store(restartRequested.exchange(false));
        repeatCount = 0;
        finished.store(true);
        skipToEnd.store(false);
    }
    else
    {
        repeatCount += repeatStep;
        progress.store(0.0f);
    }
}

void SketchTransition::frameUpdate()
{
    if (finished.exchange(false))
        finishedSignal.emit();
    firstDraw = false;
    restartRequested.store(false);
}

float SketchTransition::follow(float previous, float target) const
{
    if (running.load() && progress.load() < 1.0f)
        return target + smoothing.load() * (previous - target);
    return target;
}
