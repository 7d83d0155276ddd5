/*
 * Works out from a set of plain values which controls and visualisations are disabled and which
 * controls are inactive. evaluateParameterDependencies first turns each parameter's rules into
 * per-target sets of disablers, then runs isControlInactive over those sets until the inactive
 * flags settle. The second stage needs the disabler sets complete. The rules come from
 * parameterSpecs, and nothing is kept between calls.
 */
#include "product/ParameterDependencies.h"

#include "product/ParameterQuantiser.h"
#include "product/ParameterSpec.h"

#include <algorithm>

namespace
{
template <typename List>
bool contains(const List& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The entry of a value-keyed rule for the parameter's quantised value, or nullptr.
const std::vector<std::int32_t>* ruleEntry(const std::map<float, std::vector<std::int32_t>>& rule, unsigned index,
                                           float plainValue)
{
    // The float keys must match exactly, so a value slightly off a step would miss its rule
    // without quantising.
    const auto entry = rule.find(quantiseParameterValue(index, plainValue));
    return entry == rule.end() ? nullptr : &entry->second;
}
} // namespace

ParameterFlags parametersDisabledBy(unsigned index, float plainValue)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    const std::vector<std::int32_t>* disabled = ruleEntry(spec.disabledByValue, index, plainValue);
    ParameterFlags flags;
    for (const std::int32_t dependent : spec.dependentParameters)
    {
        // Checked first because the bitset's operator[] does not test its range.
        const std::size_t checked = checkedParameterIndex(dependent);
        // Only declared dependents are visited, so a rule entry naming another parameter has no
        // effect.
        flags[checked] = disabled != nullptr && contains(*disabled, dependent);
    }
    return flags;
}

std::vector<std::int32_t> sketchesDisabledBy(unsigned index, float plainValue)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    const std::vector<std::int32_t>* disabled = ruleEntry(spec.disabledSketchesByValue, index, plainValue);
    std::vector<std::int32_t> sketches;
    for (const std::int32_t sketch : spec.dependentSketches)
        if (disabled != nullptr && contains(*disabled, sketch))
            sketches.push_back(sketch);
    return sketches;
}

ParameterFlags followedParameters(unsigned index)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    ParameterFlags followed;
    if (spec.followsDisablers != 1)
        return followed;
    // The specs list whom a parameter affects, so finding who affects this one means scanning them
    // all.
    for (const ParameterSpec& other : parameterSpecs)
        if (!contains(spec.ignoredDisablers, other.index) &&
            contains(other.dependentParameters, static_cast<std::int32_t>(index)))
            followed.set(static_cast<std::size_t>(other.index));
    return followed;
}

bool isControlInactive(unsigned index, const ParameterFlags& disablers, const ParameterFlags& activeControls)
{
    const ParameterSpec& spec = parameterSpecs.at(index);
    if (spec.followsDisablers != 1)
        return disablers.any();
    ParameterFlags overriding;
    overriding.set(index);
    for (const std::int32_t ignored : spec.ignoredDisablers)
        overriding.set(checkedParameterIndex(ignored));
    if ((disablers & overriding).any())
        return true;
    // If it follows 2 and 5, with 2 active but disabling it and 5 inactive, no bit remains and the
    // control is inactive. An empty followed set gives the same result.
    return (followedParameters(index) & activeControls & ~disablers).none();
}

ParameterDependencyState evaluateParameterDependencies(const std::array<float, parameterCount>& plainValues)
{
    ParameterDependencyState state;
    for (unsigned p = 0; p < parameterCount; ++p)
    {
        const ParameterFlags disabled = parametersDisabledBy(p, plainValues[p]);
        for (unsigned q = 0; q < parameterCount; ++q)
            state.disablers[q][p] = disabled[q];

        const std::vector<std::int32_t> sketches = sketchesDisabledBy(p, plainValues[p]);
        // Indexing the map creates the entry even when the flag is false, so each dependent
        // visualisation gets a key.
        for (const std::int32_t sketch : parameterSpecs.at(p).dependentSketches)
            state.sketchDisablers[sketch][p] = contains(sketches, sketch);
    }

    // A following control depends on the activity of the controls it follows, which may follow
    // others in turn: settle from "all active", one pass per link of the longest chain.
    for (std::size_t pass = 0; pass <= parameterCount; ++pass)
    {
        // Built apart from state.inactive so that each control in a pass sees the previous pass's
        // result, whatever the index order.
        ParameterFlags inactive;
        for (unsigned q = 0; q < parameterCount; ++q)
            inactive[q] = isControlInactive(q, state.disablers[q], ~state.inactive);
        if (inactive == state.inactive)
            break;
        state.inactive = inactive;
    }
    return state;
}
