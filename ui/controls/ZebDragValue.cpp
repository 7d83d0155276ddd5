/*
 * Converts a drag distance in pixels into a quantised normalised value, with the full length of
 * the value area covering the whole range.
 */
#include "ui/controls/ZebDragValue.h"

#include "product/ParameterSnapping.h"

#include <algorithm>

float dragValue(const ParameterSpec& spec, StepGranularity granularity, float start, float dx, float dy)
{
    // An inverted control is mirrored before and after the move: at height 100, start 0.7 and dy
    // -20 go from 0.3 to 0.5, giving 0.5.
    float x = spec.inverted ? 1.0f - start : start;
    x = spec.horizontal ? x + dx / spec.valueArea.width : x - dy / spec.valueArea.height;
    x = std::clamp(x, 0.0f, 1.0f);
    if (spec.inverted)
        x = 1.0f - x;
    return quantiseNormalisedValue(static_cast<unsigned>(checkedParameterIndex(spec.index)), granularity, x);
}

float dragValue(unsigned index, StepGranularity granularity, float start, float dx, float dy)
{
    return dragValue(parameterSpecs.at(index), granularity, start, dx, dy);
}
