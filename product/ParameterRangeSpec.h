#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The numeric description of the product's parameters: range, default and the step sizes of
// the three granularities, with the flags that adapt a step to the current value.

inline constexpr std::size_t parameterCount = 24;

// A step size as an exact fraction, so that a step of 0.1 is applied as a division by 10.
struct StepRatio
{
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;

    friend bool operator==(const StepRatio&, const StepRatio&) = default;
};

struct ParameterRangeSpec
{
    std::int32_t index = 0;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    StepRatio fineStep;
    StepRatio coarseStep;
    StepRatio normalStep;
    // Steps grow with the decade of the value, three significant digits remain.
    bool magnitudeSteps = false;
    // As magnitudeSteps, but the fine step is never scaled; also enables finerBelowTen there.
    bool magnitudeStepsExceptFine = false;
    // The step is ten times finer while the value's magnitude is below 10.
    bool finerBelowTen = false;
    // When positive, the quantiser's bounds narrow to minimum / d and maximum / d.
    float rangeDivisor = -1.0f;
    const char* shortId = "";
    // Normal and coarse steps become ten times finer below magnitude 1.
    bool logarithmic = false;
    // Normal and coarse steps of 1 become the power of two nearest the value.
    bool powerOfTwoSteps = false;
    // Same effect as logarithmic in the step rule.
    bool finerBelowOne = false;
};

// Indexed by parameter index; constant from load to unload.
extern const std::array<ParameterRangeSpec, parameterCount> parameterRangeSpecs;
