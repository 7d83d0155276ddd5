#pragma once

#include "product/ParameterRangeSpec.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

// How parameter values disable other parameters' controls and visualisations. A value is
// compared after quantising; every lookup reads the descriptors and tests the indices of their
// dependency lists (one outside 0..23 fails with std::out_of_range "array::at").

using ParameterFlags = std::bitset<parameterCount>;

// The parameters whose controls `index` disables while it holds `plainValue`.
ParameterFlags parametersDisabledBy(unsigned index, float plainValue);

// The visualisation ids that `index` disables while it holds `plainValue`.
std::vector<std::int32_t> sketchesDisabledBy(unsigned index, float plainValue);

// For a control that follows its disablers, the parameters it follows: those that can disable
// it and are not among its ignored disablers. Empty for every other control.
ParameterFlags followedParameters(unsigned index);

// Whether the control of `index` is shown inactive, given the parameters that currently disable
// it and which controls are active. A control that does not follow its disablers is inactive
// while any of them disables it. One that follows them is inactive while an ignored disabler (or
// its own parameter) disables it, and otherwise active exactly when a followed parameter's
// control is active and does not disable it.
bool isControlInactive(unsigned index, const ParameterFlags& disablers, const ParameterFlags& activeControls);

struct ParameterDependencyState
{
    // Per control, the parameters that disable it.
    std::array<ParameterFlags, parameterCount> disablers;
    ParameterFlags inactive;
    // Per visualisation that a parameter can disable, the parameters that disable it.
    std::map<std::int32_t, ParameterFlags> sketchDisablers;
};

// The disabled and inactive controls and the disabled visualisations for a set of plain values.
ParameterDependencyState evaluateParameterDependencies(const std::array<float, parameterCount>& plainValues);
