/*
 * Checks the conversion between plain parameter values and the normalised range 0 to 1 in both
 * directions. A double-precision reference covers the continuous curves, and fixed numbers pin the
 * defaults, the gain taper and the handling of bad indices. The last tests walk the fine grid of
 * each parameter and require that a grid value survives quantising, and the trip through
 * normalised and back, bit for bit.
 */
#include "product/ParameterMapping.h"
#include "product/ParameterQuantiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace parameter_mapping_tests {

namespace
{
enum Index : unsigned
{
    power = 0,
    amt = 1,
    cr = 11,
    bf = 12,
    tf = 13,
    mdg = 20,
    sdg = 21,
};

// The mappings written out in double precision from their definitions: linear ranges, the
// exponential frequency ranges min * (max / min)^n, and the gain taper whose normalised value is
// the amplitude relative to +12 dB raised to 10^-0.6, with -96 dB at 0 and +12 dB at 1.
double referencePlain(unsigned index, double n)
{
    // The bounds are widened to double first, so the reference doesn't inherit the
    // single-precision rounding it is meant to measure.
    const ParameterRangeSpec& range = parameterRangeSpecs[index];
    const double minimum = range.minimum;
    const double maximum = range.maximum;
    switch (parameterScale(index))
    {
    // Equal steps of n multiply by equal factors: for 20 to 1000, n = 0.5 gives 20 * sqrt(50),
    // about 141.4.
    case ParameterScale::logarithmic: return minimum * std::pow(maximum / minimum, n);
    case ParameterScale::gainTaper:
    {
        // About 0.2512. The -108 below is the distance from +12 down to -96 dB, which makes
        // atMinimum about 0.044.
        const double exponent = std::pow(10.0, -0.6);
        const double atMinimum = std::pow(std::pow(10.0, -108.0 / 20.0), exponent);
        // Shifts and scales so that n = 0 lands on -96 dB rather than on silence, whose logarithm
        // would be minus infinity. At 0 dB the taper is about 0.7068, hence n = (0.7068 - 0.044) /
        // 0.956, about 0.6933.
        const double taper = atMinimum + n * (1.0 - atMinimum);
        return 12.0 + 20.0 * std::log10(std::pow(taper, 1.0 / exponent));
    }
    default: return minimum + n * (maximum - minimum);
    }
}

TEST(ParameterMapping, BothDirectionsAgreeWithTheDoublePrecisionDefinitions)
{
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const ParameterRangeSpec& range = parameterRangeSpecs[index];
        // The plain tolerance scales with the range, so a span of 19000 and a span of 1 are held
        // to the same relative accuracy.
        const double span = range.maximum - range.minimum;
        for (int i = 0; i <= 100; ++i)
        {
            const double n = i / 100.0;
            const double plain = referencePlain(index, n);
            // Needs the unquantised function, since rounding to the grid would exceed the
            // tolerance at most of these points.
            EXPECT_NEAR(unquantisedPlainValueFromNormalised(index, static_cast<float>(n)), plain, 2e-6 * span)
                << "parameter " << index << ", normalised " << n;
            EXPECT_NEAR(normalisedValueFromPlain(index, static_cast<float>(plain)), n, 2e-6)
                << "parameter " << index << ", plain " << plain;
        }
    }
}

TEST(ParameterMapping, PlainFromNormalisedIsQuantised)
{
    struct Case
    {
        unsigned index;
        float normalised;
        float plain;
    };
    // Inputs between grid points show the rounding: bass at 0.5 is 141.4 and becomes 141, treble
    // is 4472.1 and becomes 4470 on its grid of 10, and realism at 0.75 is 1.5 and becomes 2.
    const Case cases[] = {
        {mdg, 0.0f, -96.0f},  {mdg, 1.0f, 12.0f},  {mdg, 0.6932847f, 0.0f}, {sdg, 0.0f, -96.0f}, {sdg, 1.0f, 12.0f},
        {bf, 0.5f, 141.0f},   {tf, 0.5f, 4470.0f}, {bf, 0.0f, 20.0f},       {bf, 1.0f, 1000.0f}, {tf, 0.0f, 1000.0f},
        {tf, 1.0f, 20000.0f}, {power, 0.7f, 1.0f}, {power, 0.4f, 0.0f},     {cr, 0.75f, 2.0f},   {amt, 0.5f, 75.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainValueFromNormalised(c.index, c.normalised), c.plain)
            << "parameter " << c.index << ", normalised " << c.normalised;
}

TEST(ParameterMapping, NormalisedFromPlainIsNeitherClampedNorQuantised)
{
    // Amount runs from 0 to 150, so 300 maps to 2. Further down, 0.75 maps to 0.005, although
    // quantising first would have made it 1. Callers that need 0 to 1 must clamp for themselves.
    EXPECT_EQ(normalisedValueFromPlain(amt, 300.0f), 2.0f);
    EXPECT_LT(normalisedValueFromPlain(bf, 10.0f), 0.0f);
    EXPECT_EQ(normalisedValueFromPlain(amt, 0.75f), 0.005f);
    // Single-precision rounding leaves the taper's bottom a hair above 0 and the top of treble a
    // hair below 1.
    const float bottom = normalisedValueFromPlain(mdg, -96.0f);
    EXPECT_GT(bottom, 0.0f);
    EXPECT_LT(bottom, 1e-7f);
    EXPECT_EQ(normalisedValueFromPlain(tf, 20000.0f), 0.99999988f);
    EXPECT_EQ(normalisedValueFromPlain(mdg, 12.0f), 1.0f);
}

TEST(ParameterMapping, IndexAboveTheTableMapsToZero)
{
    for (const float value : {-5.0f, 0.0f, 0.5f, 1.0f, 1e6f})
    {
        // The result is 0 whatever the value, without an exception.
        EXPECT_EQ(normalisedValueFromPlain(24, value), 0.0f);
        EXPECT_EQ(plainValueFromNormalised(24, value), 0.0f);
    }
}

TEST(ParameterMapping, GainTaperCheckpoints)
{
    struct Checkpoint
    {
        float decibels;
        float normalised;
        float tolerance;
    };
    // Values given to five decimals get the wider tolerance of 1e-5, the more precise ones 1e-7.
    const Checkpoint checkpoints[] = {
        {12.0f, 1.0f, 1e-7f},        {0.0f, 0.6932847f, 1e-7f}, {-6.0f, 0.57551f, 1e-5f},
        {-12.0f, 0.4765032f, 1e-7f}, {-20.0f, 0.36858f, 1e-5f}, {-24.0f, 0.3232855f, 1e-7f},
        {-60.0f, 0.0843580f, 1e-7f},
    };
    for (const Checkpoint& c : checkpoints)
    {
        EXPECT_NEAR(normalisedValueFromPlain(mdg, c.decibels), c.normalised, c.tolerance) << c.decibels;
        // Exact equality: both gains must go through the same curve.
        EXPECT_EQ(normalisedValueFromPlain(sdg, c.decibels), normalisedValueFromPlain(mdg, c.decibels));
    }
    EXPECT_NEAR(unquantisedPlainValueFromNormalised(mdg, 0.0f), -96.0f, 1e-4f);
}

TEST(ParameterMapping, NormalisedDefaults)
{
    // In index order. Amount is 100 / 150; bass frequency is log(250 / 20) / log(50), about
    // 0.6456.
    const float expected[parameterCount] = {
        1.0f,       0.6666667f, 0.8f,  0.5f,       0.5f, 0.0f, 0.0f, 0.0f, 0.0f,       0.5f,       0.75f, 0.0f,
        0.6456323f, 0.2313782f, 0.25f, 0.4444444f, 0.5f, 0.0f, 0.0f, 0.0f, 0.6932847f, 0.6932847f, 0.5f,  0.5f,
    };
    for (unsigned index = 0; index < parameterCount; ++index)
        EXPECT_NEAR(normalisedDefaultValue(index), expected[index], 1e-7f) << index;
}

// The fine grid of every parameter, segment by segment: values k * numerator / denominator for
// k from first to last.
struct GridSegment
{
    unsigned index;
    int first;
    int last;
    int numerator;
    int denominator;
};

// Ranges with a changing step are split so that no value repeats. Balance has whole numbers from
// 10 outwards and tenths from -9.9 to 9.9; treble has tens from 1000 to 9990, then hundreds from
// 10000 to 20000.
const std::vector<GridSegment> fineGrids = {
    {0, 0, 1, 1, 1},        {1, 0, 150, 1, 1},      {2, 0, 75, 1, 1},       {3, -150, 150, 1, 10},
    {4, -150, 150, 1, 10},  {5, 0, 1, 1, 1},        {6, 0, 1, 1, 1},        {7, 0, 1, 1, 1},
    {8, 0, 1, 1, 1},        {9, -100, -10, 1, 1},   {9, -99, 99, 1, 10},    {9, 10, 100, 1, 1},
    {10, -360, 120, 1, 10}, {11, 0, 2, 1, 1},       {12, 20, 999, 1, 1},    {12, 100, 100, 10, 1},
    {13, 100, 999, 10, 1},  {13, 100, 200, 100, 1}, {14, 0, 1000, 1, 1},    {15, -360, 0, 1, 10},
    {16, 0, 200, 1, 1},     {17, 0, 1, 1, 1},       {18, 0, 1, 1, 1},       {19, 0, 1, 1, 1},
    {20, -960, 120, 1, 10}, {21, -960, 120, 1, 10}, {22, -300, 300, 1, 10}, {23, -300, 300, 1, 10},
};

template <typename Check>
void forEveryGridValue(Check check)
{
    // Dividing two exactly represented integers yields the float nearest to the decimal value.
    // Adding up 0.1 would drift and break the exact comparisons.
    for (const GridSegment& segment : fineGrids)
        for (int k = segment.first; k <= segment.last; ++k)
            check(segment.index, static_cast<float>(k * segment.numerator) / static_cast<float>(segment.denominator));
}

TEST(ParameterMapping, EveryValueOnTheFineGridQuantisesToItself)
{
    // Quantising must be idempotent, otherwise a stored value could creep each time it is set
    // again.
    forEveryGridValue([](unsigned index, float plain) {
        EXPECT_EQ(quantiseParameterValue(index, plain), plain) << "parameter " << index;
    });
}

TEST(ParameterMapping, EveryValueOnTheFineGridSurvivesTheRoundTripThroughNormalised)
{
    forEveryGridValue([](unsigned index, float plain) {
        // The normalised value may be slightly off, as with treble at 20000, which becomes
        // 0.99999988; quantising on the way back must absorb that error.
        EXPECT_EQ(plainValueFromNormalised(index, normalisedValueFromPlain(index, plain)), plain)
            << "parameter " << index;
    });
}
} // namespace

}  // namespace parameter_mapping_tests
