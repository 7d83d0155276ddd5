#include "ui/controls/ZebValueStepping.h"

#include "product/ParameterSpec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
float stepSize(StepRatio step)
{
    return static_cast<float>(step.numerator) / static_cast<float>(step.denominator);
}

bool isFiner(StepRatio a, StepRatio b)
{
    return static_cast<std::int64_t>(a.numerator) * b.denominator <
           static_cast<std::int64_t>(b.numerator) * a.denominator;
}

// The fine step at a value and the fine quantiser with the value first held to the range.
struct FineGrid
{
    unsigned index;
    const ParameterRangeSpec& range;

    StepRatio step(float plain) const { return stepForGranularity(index, StepGranularity::fine, plain); }
    float snap(float plain) const
    {
        return quantiseDisplayValue(index, StepGranularity::fine, std::clamp(plain, range.minimum, range.maximum));
    }
};

// Up: the first detent above `plain` (the detent itself when it lies between two), the last at
// or beyond the last. Down mirrors it and stays at the first.
float nextDetent(const std::vector<float>& detents, bool up, float plain)
{
    const auto atOrAbove = std::lower_bound(detents.begin(), detents.end(), plain);
    if (!up)
        return atOrAbove == detents.begin() ? detents.front() : *(atOrAbove - 1);
    if (atOrAbove == detents.end())
        return detents.back();
    if (plain < *atOrAbove)
        return *atOrAbove;
    return atOrAbove + 1 == detents.end() ? detents.back() : *(atOrAbove + 1);
}

// `plain` rounded to a multiple of the step, halves away from zero, not held to the range.
float nearestOnStep(StepRatio step, float plain)
{
    const std::int32_t k = roundHalfAwayFromZero(plain * static_cast<float>(step.denominator) /
                                                 static_cast<float>(step.numerator));
    return static_cast<float>(step.numerator) * static_cast<float>(k) / static_cast<float>(step.denominator);
}

bool isBeyond(float a, float b, bool up)
{
    return up ? a > b : a < b;
}
} // namespace

StepRatio stepDisplayValue(unsigned index, bool up, float plain)
{
    const FineGrid grid{index, parameterRangeSpecs.at(index)};
    const float direction = up ? 1.0f : -1.0f;
    const float start = quantiseDisplayValue(index, StepGranularity::fine, plain);
    const StepRatio startStep = grid.step(start);
    const float stepped = start + direction * stepSize(startStep);

    // Where the step across is finer than the step here, try the finer one.
    const float across = grid.snap(stepped);
    StepRatio chosen = startStep;
    float target = stepped;
    if (isFiner(grid.step(across), startStep))
    {
        chosen = grid.step(across);
        target = start + direction * stepSize(chosen);
    }
    else if (across != start)
    {
        return startStep;
    }
    const float landed = grid.snap(target);
    if (landed != start && !isFiner(grid.step(landed), chosen))
        return chosen;

    // Walk back from the plain step to the first value beyond the start.
    StepRatio used = startStep;
    for (float a = grid.snap(stepped); isBeyond(a, start, up); a = grid.snap(a - direction * stepSize(used)))
        used = grid.step(a);
    return used;
}

float nextSteppedValue(unsigned index, StepGranularity granularity, bool wrap, bool up, float plain)
{
    const ParameterRangeSpec& range = parameterRangeSpecs.at(index);
    const ParameterSpec& spec = parameterSpecs.at(index);
    const float end = up ? range.maximum : range.minimum;
    if (wrap && plain == end)
        return up ? range.minimum : range.maximum;
    if (granularity == StepGranularity::coarse && !spec.detents.empty())
        return nextDetent(spec.detents, up, plain);

    const float onStep = nearestOnStep(stepForGranularity(index, granularity, plain), plain);
    if (isBeyond(onStep, plain, up))
        return onStep;
    const float lastStep = quantiseDisplayValue(index, granularity, end);
    if (std::isnan(onStep) || onStep == lastStep)
        return onStep;

    // Walk by fine steps until the granularity's grid moves on.
    const float direction = up ? 1.0f : -1.0f;
    float fine = onStep;
    float next = onStep;
    do
    {
        fine = quantiseDisplayValue(index, StepGranularity::fine,
                                    fine + direction * stepSize(stepDisplayValue(index, up, fine)));
        next = quantiseDisplayValue(index, granularity, fine);
    } while (!isBeyond(next, onStep, up) && next != lastStep);
    return next;
}

std::optional<float> nextAcceptedValue(unsigned index, StepGranularity granularity, bool wrap, bool up, float plain,
                                       const std::function<bool(float)>& accepts)
{
    const ParameterRangeSpec& range = parameterRangeSpecs.at(index);
    const float end = up ? range.maximum : range.minimum;
    float next = nextSteppedValue(index, granularity, wrap, up, plain);
    while (!accepts(next))
    {
        if (!wrap && !isBeyond(end, next, up))
            return std::nullopt;
        const float after = nextSteppedValue(index, granularity, wrap, up, next);
        if (after == next || after == plain)
            return std::nullopt;
        next = after;
    }
    return next;
}
