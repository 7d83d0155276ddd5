/*
 * Steps a focus position around a ring.
 */
#include "product/FocusTraversal.h"

#include "product/ParameterRangeSpec.h"

std::int32_t focusPositionAfter(std::int32_t position, FocusDirection direction)
{
    constexpr auto count = static_cast<std::int32_t>(parameterCount);
    // Going back adds 23, not -1, keeping the sum non-negative.
    const std::int32_t step = direction == FocusDirection::forward ? 1 : count - 1;
    // -1 % 24 is -1; adding count gives 23.
    const std::int32_t wrapped = (position % count + count) % count;
    return (wrapped + step) % count;
}
