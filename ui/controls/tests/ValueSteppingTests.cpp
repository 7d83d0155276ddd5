// Stepping plain values: the fine step across a change of step size, the next value of each
// granularity with detents and wrapping, and skipping refused values. Expected values are worked
// out by hand from the parameters' steps (three significant digits, ten times finer below ten).

#include "ui/controls/ZebValueStepping.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace value_stepping_tests {

namespace
{
// The tables below rest on the ranges of these parameters: amount ends at 150, realism runs from 0
// to 2, and the detents of bassFreq from 20 to 1000.
constexpr unsigned amount = 1, bassGain = 3, balance = 9, realism = 11, bassFreq = 12, trebleFreq = 13;
constexpr auto fine = StepGranularity::fine;
constexpr auto normal = StepGranularity::normal;
constexpr auto coarse = StepGranularity::coarse;
} // namespace

TEST(ValueStepping, TheFineStepNeverJumpsOverTheFirstValueWhereTheStepChanges)
{
    struct Case
    {
        unsigned index;
        bool up;
        float plain;
        // Numerator and denominator, so that a tenth is held exactly as {1, 10}, which a float
        // could not do.
        StepRatio expected;
    };
    // At a change of step size the direction decides. From 10000 the step up is 100, but down it
    // is 10, because a step of 100 would land on 9900 and jump over 9990. For negative values the
    // smaller step lies towards zero: from -10 it is a tenth going up and 1 going down. At
    // amount's maximum the step is still 1; the end of the range plays no part here.
    const std::vector<Case> cases = {
        {balance, true, 9.9f, {1, 10}},         {balance, false, 10.0f, {1, 10}},
        {balance, true, 10.0f, {1, 1}},         {balance, false, -10.0f, {1, 1}},
        {balance, true, -10.0f, {1, 10}},       {bassFreq, false, 1000.0f, {1, 1}},
        {bassFreq, true, 999.0f, {1, 1}},       {trebleFreq, false, 10000.0f, {10, 1}},
        {trebleFreq, true, 10000.0f, {100, 1}}, {amount, true, 150.0f, {1, 1}},
        {bassGain, true, 0.0f, {1, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index << (c.up ? " up from " : " down from ") << c.plain);
        EXPECT_EQ(stepDisplayValue(c.index, c.up, c.plain), c.expected);
    }
}

TEST(ValueStepping, NextValuesFollowTheGranularityTheDetentsAndTheEnds)
{
    struct Case
    {
        const char* name;
        unsigned index;
        StepGranularity granularity;
        // Matters at the ends only: inside the range a wrapping step goes to the same neighbour as
        // a plain one.
        bool wrap;
        bool up;
        float plain;
        float expected;
    };
    // A step moves to the next multiple in its direction and doesn't add to the value: 1.23 goes
    // up to 1.5, not 1.73. Coarse steps on amount are multiples of 25, so 30 goes to 50 or 25.
    // Where a parameter has detents, coarse steps go from one to the next: 255 lies between 250
    // and 315 and moves to either, while 250 itself moves on to 315 or 200.
    const std::vector<Case> cases = {
        {"between steps up to the next", bassGain, normal, false, true, 1.23f, 1.5f},
        {"between steps down to the next", bassGain, normal, false, false, 1.23f, 1.0f},
        {"coarse from between", amount, coarse, false, true, 30.0f, 50.0f},
        {"coarse to the step above", amount, coarse, false, true, 20.0f, 25.0f},
        {"coarse down", amount, coarse, false, false, 30.0f, 25.0f},
        {"coarse down from the maximum", amount, coarse, false, false, 150.0f, 125.0f},
        {"maximum stays", amount, coarse, false, true, 150.0f, 150.0f},
        {"into the steps of ten", balance, normal, false, true, 9.9f, 10.0f},
        {"into the tenths", balance, normal, false, false, 10.0f, 9.9f},
        {"into the next decade", trebleFreq, normal, false, true, 9990.0f, 10000.0f},
        {"within the decade", trebleFreq, normal, false, true, 10000.0f, 10100.0f},
        {"normal ignores detents", bassFreq, normal, false, true, 250.0f, 251.0f},
        {"detent to detent", bassFreq, coarse, false, true, 250.0f, 315.0f},
        {"to the detent above", bassFreq, coarse, false, true, 255.0f, 315.0f},
        {"to the detent below", bassFreq, coarse, false, false, 255.0f, 250.0f},
        {"detent to detent down", bassFreq, coarse, false, false, 250.0f, 200.0f},
        {"last detent stays", bassFreq, coarse, false, true, 1000.0f, 1000.0f},
        {"first detent stays", bassFreq, coarse, false, false, 20.0f, 20.0f},
        {"from the first detent", bassFreq, coarse, false, true, 20.0f, 25.0f},
        {"wrap from the maximum", realism, normal, true, true, 2.0f, 0.0f},
        {"wrap from the minimum", realism, normal, true, false, 0.0f, 2.0f},
        {"wrap inside the range", realism, normal, true, true, 1.0f, 2.0f},
        {"no wrap at the maximum", realism, normal, false, true, 2.0f, 2.0f},
        {"no wrap at the minimum", realism, normal, false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Compared with a tolerance of a few float steps, since values such as 9.9 have no exact
        // binary form.
        EXPECT_FLOAT_EQ(nextSteppedValue(c.index, c.granularity, c.wrap, c.up, c.plain), c.expected);
    }
}

TEST(ValueStepping, RefusedValuesAreSkippedUntilTheEndOrAFullRound)
{
    struct Case
    {
        const char* name;
        bool wrap;
        bool up;
        float plain;
        // Looked up by exact float equality, which works here because the choices are small whole
        // numbers.
        std::set<float> refused;
        // Empty when no accepted value lies in that direction; the starting value is not returned
        // in its place.
        std::optional<float> expected;
    };
    // From 1 upwards with 2 refused, wrapping goes on to 0, while without wrapping the end is
    // reached and nothing is found. With every value refused the search from 0 tries 1 and 2 and
    // must stop once it is back at 0, or it would circle for ever.
    const std::vector<Case> cases = {
        {"over a refused value", true, true, 0.0f, {1.0f}, 2.0f},
        {"round the end", true, true, 1.0f, {2.0f}, 0.0f},
        {"down over a refused value", false, false, 2.0f, {1.0f}, 0.0f},
        {"refused up to the end", false, true, 1.0f, {2.0f}, std::nullopt},
        {"refused down to the end", false, false, 2.0f, {0.0f, 1.0f}, std::nullopt},
        {"every value refused", true, true, 0.0f, {0.0f, 1.0f, 2.0f}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto accepts = [&c](float plain) { return !c.refused.contains(plain); };
        EXPECT_EQ(nextAcceptedValue(realism, normal, c.wrap, c.up, c.plain, accepts), c.expected);
    }
    // With nothing refused the result is the first step itself. The comparison is exact, so the
    // step has to give the very float 0.1f and not merely a value close to it.
    EXPECT_EQ(nextAcceptedValue(bassGain, fine, false, true, 0.0f, [](float) { return true; }), std::optional(0.1f));
}

}  // namespace value_stepping_tests
