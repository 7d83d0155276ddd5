#include "product/ParameterQuantiser.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// 10^max(0, floor(log10 v) - 2): 1 below 1000, 10 below 10000, 100 below 100000, so that three
// significant digits remain. A value whose logarithm is not finite keeps the factor 1.
std::int32_t decadeFactor(float v)
{
    if (!(v > 0.0f))
        return 1;
    const float exponent = std::fmax(0.0f, std::floor(std::log10(v)) - 2.0f);
    return roundHalfAwayFromZero(std::pow(10.0f, exponent));
}

// 2^e for the e nearest log2 v; a value whose logarithm is not finite keeps the step 1.
StepRatio powerOfTwoStep(float v)
{
    if (!(v > 0.0f))
        return {};
    const std::int32_t e = roundHalfAwayFromZero(std::clamp(std::log2(v), -30.0f, 30.0f));
    return e >= 0 ? StepRatio{std::int32_t{1} << e, 1} : StepRatio{1, std::int32_t{1} << -e};
}

double stepSize(StepRatio step)
{
    return static_cast<double>(step.numerator) / static_cast<double>(step.denominator);
}

// The step ten times finer, unless that would be finer than the parameter's fine step.
StepRatio tenTimesFinerDownToFine(StepRatio step, const ParameterRangeSpec& spec)
{
    const StepRatio finer{step.numerator, step.denominator * 10};
    return stepSize(finer) < stepSize(spec.fineStep) ? step : finer;
}

StepRatio storedStep(const ParameterRangeSpec& spec, StepGranularity granularity)
{
    switch (granularity)
    {
    case StepGranularity::fine: return spec.fineStep;
    case StepGranularity::coarse: return spec.coarseStep;
    default: return spec.normalStep;
    }
}

struct Bounds
{
    float lower;
    float upper;
};

Bounds quantiserBounds(const ParameterRangeSpec& spec)
{
    Bounds bounds{spec.minimum, spec.maximum};
    if (spec.rangeDivisor > 0.0f)
    {
        bounds.lower = std::max(spec.minimum, spec.minimum / spec.rangeDivisor);
        bounds.upper = std::min(spec.maximum, spec.maximum / spec.rangeDivisor);
    }
    if (bounds.lower > bounds.upper)
        std::swap(bounds.lower, bounds.upper);
    return bounds;
}
} // namespace

std::int32_t roundHalfAwayFromZero(float x)
{
    // The largest float below one half: a value just below a half rounds down, a half rounds up.
    constexpr float justBelowHalf = 0.49999997f;
    return static_cast<std::int32_t>(x + std::copysign(justBelowHalf, x));
}

StepRatio stepForGranularity(const ParameterRangeSpec& spec, StepGranularity granularity, float plain)
{
    const Bounds bounds = quantiserBounds(spec);
    const float v = std::isnan(plain) ? bounds.lower : std::clamp(plain, bounds.lower, bounds.upper);
    const double magnitude = std::fabs(static_cast<double>(v));
    StepRatio step = storedStep(spec, granularity);

    if (spec.magnitudeSteps || spec.magnitudeStepsExceptFine)
    {
        switch (granularity)
        {
        case StepGranularity::coarse:
            if (stepSize(step) > magnitude)
                step = tenTimesFinerDownToFine(step, spec);
            else
                step.numerator *= decadeFactor(v);
            break;
        case StepGranularity::fine:
            if (!spec.magnitudeStepsExceptFine)
                step.numerator *= decadeFactor(v);
            break;
        default: step.numerator *= decadeFactor(v); break;
        }
        if (spec.finerBelowTen && spec.magnitudeStepsExceptFine && magnitude < 10.0)
            step.denominator *= 10;
    }
    else if (spec.finerBelowTen)
    {
        if (magnitude < 10.0)
            step.denominator *= 10;
    }
    else if (spec.logarithmic || spec.finerBelowOne)
    {
        if (granularity != StepGranularity::fine && magnitude < 1.0)
            step = tenTimesFinerDownToFine(step, spec);
    }
    else if (spec.powerOfTwoSteps && granularity != StepGranularity::fine && step == StepRatio{1, 1})
    {
        step = powerOfTwoStep(v);
    }
    return step;
}

float quantiseDisplayValue(const ParameterRangeSpec& spec, StepGranularity granularity, float plain)
{
    // Values beyond a bound are settled before any integer conversion: the step count of a huge
    // value or of an infinity does not fit an integer, and a NaN has none.
    const Bounds bounds = quantiserBounds(spec);
    if (std::isnan(plain) || plain < bounds.lower)
        return bounds.lower;
    if (plain > bounds.upper)
        return bounds.upper;

    const StepRatio step = stepForGranularity(spec, granularity, plain);
    const float steps = (static_cast<float>(step.denominator) * plain) / static_cast<float>(step.numerator);
    const std::int32_t k = roundHalfAwayFromZero(steps);
    const float q = static_cast<float>(k * step.numerator) / static_cast<float>(step.denominator);
    if (q >= bounds.upper)
        return bounds.upper;
    if (q <= bounds.lower)
        return bounds.lower;
    return q;
}

StepRatio stepForGranularity(unsigned index, StepGranularity granularity, float plain)
{
    if (index >= parameterCount)
        return {};
    return stepForGranularity(parameterRangeSpecs[index], granularity, plain);
}

float quantiseDisplayValue(unsigned index, StepGranularity granularity, float plain)
{
    if (index >= parameterCount)
        return 0.0f;
    return quantiseDisplayValue(parameterRangeSpecs[index], granularity, plain);
}

float quantiseParameterValue(unsigned index, float plain)
{
    return quantiseDisplayValue(index, StepGranularity::fine, plain);
}
