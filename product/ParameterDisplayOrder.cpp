/*
 * Inverts displayPosition once, on the first call: Amount has index 1 and position 0, so entry 0
 * holds 1.
 */
#include "product/ParameterDisplayOrder.h"

#include "product/ParameterSpec.h"

const std::array<std::int32_t, parameterCount>& parameterDisplayOrder()
{
    static const std::array<std::int32_t, parameterCount> order = [] {
        std::array<std::int32_t, parameterCount> inverse{};
        for (const ParameterSpec& spec : parameterSpecs)
            inverse.at(checkedParameterIndex(spec.displayPosition)) = spec.index;
        return inverse;
    }();
    return order;
}
