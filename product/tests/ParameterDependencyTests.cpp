/*
 * Checks which controls and sketches become inactive for given parameter values. The
 * single-parameter queries show what one value disables, while evaluateParameterDependencies
 * combines a whole array of values into the inactive flags and, for each control, the set of
 * parameters disabling it. Tests start from the table's defaults, change a few values and compare
 * flag sets exactly, so an unexpected extra flag fails as well as a lacking one.
 */
#include "product/ParameterDependencies.h"
#include "product/ParameterRangeSpec.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace parameter_dependency_tests {

namespace
{
// Unscoped, so that the names serve directly as array subscripts and unsigned arguments.
enum Index : unsigned
{
    power = 0,
    ang = 2,
    dim = 8,
    og = 10,
    cr = 11,
    cmp = 16,
};

std::array<float, parameterCount> defaults()
{
    std::array<float, parameterCount> values{};
    for (std::size_t index = 0; index < parameterCount; ++index)
        values[index] = parameterRangeSpecs[index].defaultValue;
    return values;
}

ParameterFlags allBut(unsigned index)
{
    ParameterFlags flags;
    flags.set();
    flags.reset(index);
    return flags;
}

// An empty list gives no flags; naming an index twice has no further effect.
ParameterFlags only(std::initializer_list<unsigned> indices)
{
    ParameterFlags flags;
    for (const unsigned index : indices)
        flags.set(index);
    return flags;
}

TEST(ParameterDependencies, MasterOffDisablesEveryOtherControlAndTwoVisualisations)
{
    EXPECT_EQ(parametersDisabledBy(power, 0.0f), allBut(power));
    EXPECT_EQ(parametersDisabledBy(power, 1.0f), ParameterFlags{});
    // Compared as a vector, so the order 2, 0 is part of the expectation.
    EXPECT_EQ(sketchesDisabledBy(power, 0.0f), (std::vector<std::int32_t>{2, 0}));
    EXPECT_TRUE(sketchesDisabledBy(power, 1.0f).empty());

    std::array<float, parameterCount> values = defaults();
    values[power] = 0.0f;
    const ParameterDependencyState off = evaluateParameterDependencies(values);
    EXPECT_EQ(off.inactive, allBut(power));
    // Starts at 1 because the master switch never disables itself and must stay usable to turn
    // things on again.
    for (unsigned index = 1; index < parameterCount; ++index)
        EXPECT_TRUE(off.disablers[index][power]) << index;
    EXPECT_EQ(off.sketchDisablers.size(), 2u);
    EXPECT_EQ(off.sketchDisablers.at(0), only({power}));
    EXPECT_EQ(off.sketchDisablers.at(2), only({power}));

    values[power] = 1.0f;
    const ParameterDependencyState on = evaluateParameterDependencies(values);
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_FALSE(on.disablers[index][power]) << index;
    // With the master on, both sketches keep their entries with empty flags; at() would throw if
    // the entries were dropped.
    EXPECT_EQ(on.sketchDisablers.at(0), ParameterFlags{});
    EXPECT_EQ(on.sketchDisablers.at(2), ParameterFlags{});
}

TEST(ParameterDependencies, StandardRealismDisablesAngleAndKeepsItDisabledWhenTheMasterReturns)
{
    std::array<float, parameterCount> values = defaults();
    for (const float realism : {1.0f, 2.0f, 0.0f})
    {
        values[cr] = realism;
        // Realism 2 is the standard setting. Compensation is inactive on each pass as well,
        // because the defaults leave dim off and output gain at zero.
        const bool standard = realism == 2.0f;
        EXPECT_EQ(parametersDisabledBy(cr, realism), standard ? only({ang}) : ParameterFlags{});
        EXPECT_EQ(evaluateParameterDependencies(values).inactive, standard ? only({ang, cmp}) : only({cmp})) << realism;
    }

    // Angle now has two disablers. Turning the master back on removes just its own flag, so the
    // one from realism keeps angle inactive.
    values[cr] = 2.0f;
    values[power] = 0.0f;
    ParameterDependencyState state = evaluateParameterDependencies(values);
    EXPECT_EQ(state.disablers[ang], only({power, cr}));
    values[power] = 1.0f;
    state = evaluateParameterDependencies(values);
    EXPECT_EQ(state.disablers[ang], only({cr}));
    EXPECT_TRUE(state.inactive[ang]);
}

TEST(ParameterDependencies, CompensationIsInactiveExactlyWhileDimIsOffAndOutputGainIsZeroOrTheMasterIsOff)
{
    struct Case
    {
        float master;
        float dim;
        float outputGain;
        bool inactive;
    };
    // Output gains of 0.04 and -0.04 count as zero while 0.06 does not, in line with a grid of
    // 0.1. With dim on, even a gain of zero leaves compensation active; with the master off,
    // neither dim nor gain can rescue it.
    const Case cases[] = {
        {1, 0, 0.0f, true},    {1, 0, 0.04f, true},  {1, 0, -0.04f, true}, {1, 0, 0.06f, false},
        {1, 0, -3.0f, false},  {1, 0, 12.0f, false}, {1, 1, 0.0f, false},  {1, 1, 0.04f, false},
        {1, 1, -36.0f, false}, {0, 1, -3.0f, true},  {0, 0, 0.0f, true},   {0, 1, 0.06f, true},
    };
    for (const Case& c : cases)
    {
        std::array<float, parameterCount> values = defaults();
        values[power] = c.master;
        values[dim] = c.dim;
        values[og] = c.outputGain;
        EXPECT_EQ(evaluateParameterDependencies(values).inactive[cmp], c.inactive)
            << "master " << c.master << ", dim " << c.dim << ", output gain " << c.outputGain;
    }
}

TEST(ParameterDependencies, CompensationFollowsDimAndOutputGain)
{
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_EQ(followedParameters(index), index == cmp ? only({dim, og}) : ParameterFlags{}) << index;

    // With no active followed control left, a following control is inactive.
    EXPECT_TRUE(isControlInactive(cmp, ParameterFlags{}, ParameterFlags{}));
    // The second argument holds the disablers, the third the active controls. Dim is a disabler
    // here, but output gain is followed, active and not disabling, which is enough to keep
    // compensation usable. In the next call dim is the sole active one and also a disabler, so
    // nothing supports it; in the one after, the master is not a followed control and disables
    // outright.
    EXPECT_FALSE(isControlInactive(cmp, only({dim}), only({dim, og})));
    EXPECT_TRUE(isControlInactive(cmp, only({dim}), only({dim})));
    EXPECT_TRUE(isControlInactive(cmp, only({power}), only({dim, og})));
    // Controls that do not follow are inactive while anything disables them.
    EXPECT_TRUE(isControlInactive(ang, only({cr}), allBut(cmp)));
    EXPECT_FALSE(isControlInactive(ang, ParameterFlags{}, ParameterFlags{}));
}

TEST(ParameterDependencies, IndexAboveTheTableIsRejected)
{
    // 24 is the first index past the table. These functions throw for it, unlike the mapping and
    // quantising functions, which return a fallback.
    EXPECT_THROW(parametersDisabledBy(24, 0.0f), std::out_of_range);
    EXPECT_THROW(sketchesDisabledBy(24, 0.0f), std::out_of_range);
    EXPECT_THROW(followedParameters(24), std::out_of_range);
    EXPECT_THROW(isControlInactive(24, ParameterFlags{}, ParameterFlags{}), std::out_of_range);
}
} // namespace

}  // namespace parameter_dependency_tests
