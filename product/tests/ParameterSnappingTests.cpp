#include "product/ParameterMapping.h"
#include "product/ParameterSnapping.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
constexpr unsigned amt = 1;
constexpr unsigned bf = 12;
constexpr unsigned tf = 13;

// The plain value that quantiseNormalisedValue lands on for a plain value handed in normalised.
float snapped(unsigned index, StepGranularity granularity, float plain)
{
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
    const Case cases[] = {
        {28.0f, 25.0f}, {29.0f, 31.0f}, {25.0f, 25.0f}, {27.9f, 25.0f}, {10.0f, 20.0f},
        {20.0f, 20.0f}, {40.0f, 40.0f}, {99.0f, 40.0f}, {35.5f, 31.0f}, {35.6f, 40.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapToDetent(detents, c.plain), c.detent) << c.plain;
}

TEST(ParameterSnapping, CoarseGranularitySnapsToTheDetents)
{
    EXPECT_EQ(snapped(bf, StepGranularity::coarse, 28.0f), 25.0f);
    EXPECT_EQ(snapped(bf, StepGranularity::coarse, 29.0f), 31.0f);
    EXPECT_EQ(snapped(bf, StepGranularity::coarse, 1000.0f), 1000.0f);
    EXPECT_EQ(snapped(tf, StepGranularity::coarse, 7000.0f), 6300.0f);
    EXPECT_EQ(snapped(tf, StepGranularity::coarse, 7200.0f), 8000.0f);
}

TEST(ParameterSnapping, FineAndNormalGranularityAndParametersWithoutDetentsOnlyQuantise)
{
    EXPECT_EQ(snapped(bf, StepGranularity::fine, 28.0f), 28.0f);
    EXPECT_EQ(snapped(bf, StepGranularity::normal, 28.0f), 28.0f);
    EXPECT_EQ(snapped(tf, StepGranularity::normal, 7200.0f), 7200.0f);
    EXPECT_EQ(snapped(amt, StepGranularity::coarse, 60.0f), 50.0f);
    EXPECT_EQ(snapped(amt, StepGranularity::fine, 60.0f), 60.0f);
}

TEST(ParameterSnapping, IndexAboveTheTableIsRejected)
{
    EXPECT_THROW(quantiseNormalisedValue(24, StepGranularity::coarse, 0.5f), std::out_of_range);
}
} // namespace
