/*
 * Checks how a parameter value is pulled onto a grid of values, first on a bare detent list and
 * then through the full normalised path. In that path a plain value is normalised, quantised and
 * turned back into a plain value, so the tables can be written in the parameter's own units.
 */
#include "product/ParameterMapping.h"
#include "product/ParameterSnapping.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace parameter_snapping_tests {

namespace
{
constexpr unsigned amt = 1;
constexpr unsigned bf = 12;
constexpr unsigned tf = 13;

// The plain value that quantiseNormalisedValue lands on for a plain value handed in normalised.
float snapped(unsigned index, StepGranularity granularity, float plain)
{
    // The same index must go into all three calls, because each conversion depends on that
    // parameter's range.
    const float normalised = quantiseNormalisedValue(index, granularity, normalisedValueFromPlain(index, plain));
    return plainValueFromNormalised(index, normalised);
}

TEST(ParameterSnapping, DetentIsTheNearerNeighbourAndTheLowerOneOnATie)
{
    const std::vector<float> detents{20, 25, 31, 40};
    struct Case
    {
        float plain;
        float detent;
    };
    // 28 lies exactly between 25 and 31 and goes down to 25, as 35.5 between 31 and 40 goes to 31.
    // Values beyond either end take the end detent: 10 gives 20 and 99 gives 40.
    const Case cases[] = {
        {28.0f, 25.0f}, {29.0f, 31.0f}, {25.0f, 25.0f}, {27.9f, 25.0f}, {10.0f, 20.0f},
        {20.0f, 20.0f}, {40.0f, 40.0f}, {99.0f, 40.0f}, {35.5f, 31.0f}, {35.6f, 40.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapToDetent(detents, c.plain), c.detent) << c.plain;
}

TEST(ParameterSnapping, OnlyCoarseGranularitySnapsToTheDetentsOfParametersThatHaveThem)
{
    struct Case
    {
        unsigned index;
        StepGranularity granularity;
        float plain;
        float expected;
    };
    const Case cases[] = {
        {bf, StepGranularity::coarse, 28.0f, 25.0f},     {bf, StepGranularity::coarse, 29.0f, 31.0f},
        {bf, StepGranularity::coarse, 1000.0f, 1000.0f}, {tf, StepGranularity::coarse, 7000.0f, 6300.0f},
        {tf, StepGranularity::coarse, 7200.0f, 8000.0f}, {bf, StepGranularity::fine, 28.0f, 28.0f},
        {bf, StepGranularity::normal, 28.0f, 28.0f},     {tf, StepGranularity::normal, 7200.0f, 7200.0f},
        {amt, StepGranularity::coarse, 60.0f, 50.0f},    {amt, StepGranularity::fine, 60.0f, 60.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapped(c.index, c.granularity, c.plain), c.expected)
            << "parameter " << c.index << ", granularity " << static_cast<int>(c.granularity) << ", value " << c.plain;
}

TEST(ParameterSnapping, IndexAboveTheTableIsRejected)
{
    EXPECT_THROW(quantiseNormalisedValue(24, StepGranularity::coarse, 0.5f), std::out_of_range);
}
} // namespace

}  // namespace parameter_snapping_tests
