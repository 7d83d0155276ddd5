#include "ui/controls/ZebDragValue.h"

#include "product/ParameterSnapping.h"
#include "product/ParameterSpec.h"

#include <algorithm>

float dragValue(unsigned index, StepGranularity granularity, float start, float dx, float dy)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    float x = spec.inverted ? 1.0f - start : start;
    x = spec.horizontal ? x + dx / spec.valueArea.width : x - dy / spec.valueArea.height;
    x = std::clamp(x, 0.0f, 1.0f);
    if (spec.inverted)
        x = 1.0f - x;
    return quantiseNormalisedValue(index, granularity, x);
}
