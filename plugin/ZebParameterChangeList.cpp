#include "plugin/ZebParameterChangeList.h"

#include "product/ParameterRangeSpec.h"

#include <algorithm>

namespace
{
// Far more mapped MIDI events than a block of a live performance carries.
constexpr std::size_t reservedChanges = 4096;
} // namespace

ZebParameterChangeList::ZebParameterChangeList()
{
    list.reserve(reservedChanges);
}

void ZebParameterChangeList::reset(std::int32_t numSamples)
{
    list.clear();
    blockLength = std::max(numSamples, 0);
}

void ZebParameterChangeList::add(std::int32_t offset, float normalisedValue, std::uint32_t parameterIndex)
{
    if (parameterIndex >= parameterCount)
        return;
    const std::int32_t lastSample = std::max(blockLength, 1) - 1;
    const std::int32_t at = std::clamp(offset, 0, lastSample);
    // After every change at the same offset, so the order of arrival holds within an offset.
    const auto position = std::upper_bound(
        list.begin(), list.end(), at, [](std::int32_t value, const Change& change) { return value < change.offset; });
    list.insert(position, Change{at, normalisedValue, parameterIndex});
}
