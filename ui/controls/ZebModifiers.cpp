/*
 * Translates JUCE's modifier flags into the controls' own bits and chooses a step granularity from
 * them.
 */
#include "ui/controls/ZebModifiers.h"

#include <array>
#include <utility>

namespace juce
{
namespace
{
// juce's flag to the rules' flag, each read once.
constexpr std::array<std::pair<int, int>, 3> modifierTable{{
    {ModifierKeys::shiftModifier, ZebModifier::shift},
    {ModifierKeys::commandModifier, ZebModifier::command},
    {ModifierKeys::altModifier, ZebModifier::alt},
}};
} // namespace

int keyboardModifiers(ModifierKeys modifiers)
{
    int flags = 0;
    for (const auto& [juceFlag, flag] : modifierTable)
        if (modifiers.testFlags(juceFlag))
            flags |= flag;
    return flags;
}

StepGranularity granularityForModifiers(int keyboardModifiers, bool coarseByDefault)
{
    if (keyboardModifiers == ZebModifier::command)
        return StepGranularity::fine;
    // The inequality works as an exclusive or, so Shift swaps the two granularities. Flags are
    // compared whole: Shift with Alt is 1 + 4 = 5, which equals no single flag and steps as if no
    // key were held.
    const bool coarse = (keyboardModifiers == ZebModifier::shift) != coarseByDefault;
    return coarse ? StepGranularity::coarse : StepGranularity::normal;
}
} // namespace juce
