/*
 * Checks how plain values are rounded to a step grid and clamped to their range. The step is
 * chosen first, from the granularity, the value and the flags of the parameter's record, and the
 * value is then rounded to a multiple of it. Tests on the product's table cover the real
 * parameters, while records built here exercise flags the table leaves unset. Results are compared
 * exactly, so callers may rely on grid values being the nearest floats.
 */
#include "product/ParameterQuantiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace parameter_quantiser_tests {

namespace
{
enum Index : unsigned
{
    power = 0,
    amt = 1,
    bg = 3,
    bal = 9,
    og = 10,
    cr = 11,
    bf = 12,
    tf = 13,
    sst = 14,
    cmp = 16,
    mdg = 20,
};

struct QuantiseCase
{
    unsigned index;
    float plain;
    float expected;
};

// Exact comparison is intended: a result one float away from the expected literal is a failure.
void expectQuantised(StepGranularity granularity, const std::vector<QuantiseCase>& cases)
{
    for (const QuantiseCase& c : cases)
        EXPECT_EQ(quantiseDisplayValue(c.index, granularity, c.plain), c.expected)
            << "parameter " << c.index << ", value " << c.plain;
}

double stepSize(StepRatio step)
{
    // The cast comes before the division, since integer division would turn 1/10 into 0. The
    // quotient is the double nearest to 0.1, so it equals the literal.
    return static_cast<double>(step.numerator) / step.denominator;
}

TEST(ParameterQuantiser, FineGranularityRoundsHalvesAwayFromZeroOnTheValueDependentGrid)
{
    // 0.49999997 is the float just below 0.5; adding 0.5 to it in single precision gives 1, so
    // rounding that way would wrongly switch the parameter on. Balance changes grid at 10: 5.55
    // becomes 5.6, but 55.5 becomes 56. Output gain 13 and bass frequency 5 show the clamp to 12
    // and 20.
    expectQuantised(
        StepGranularity::fine,
        {
            {power, 0.4999f, 0.0f}, {power, 0.49999997f, 0.0f}, {power, 0.5f, 1.0f},     {cr, 1.5f, 2.0f},
            {cr, 2.6f, 2.0f},       {bg, 1.25f, 1.3f},          {bg, -1.25f, -1.3f},     {bg, 1.35f, 1.4f},
            {bg, 0.25f, 0.3f},      {bg, -0.25f, -0.3f},        {bg, 0.24f, 0.2f},       {og, 1.04f, 1.0f},
            {og, 1.05f, 1.1f},      {og, -1.05f, -1.1f},        {og, 13.0f, 12.0f},      {og, 20.0f, 12.0f},
            {amt, 33.5f, 34.0f},    {amt, 150.7f, 150.0f},      {bal, 5.55f, 5.6f},      {bal, -5.55f, -5.6f},
            {bal, 55.5f, 56.0f},    {bal, 9.96f, 10.0f},        {bal, -9.94f, -9.9f},    {bal, 10.4f, 10.0f},
            {bal, 10.5f, 11.0f},    {bal, -100.4f, -100.0f},    {bf, 999.6f, 1000.0f},   {bf, 250.4f, 250.0f},
            {bf, 5.0f, 20.0f},      {tf, 9994.0f, 9990.0f},     {tf, 9996.0f, 10000.0f}, {tf, 12345.0f, 12300.0f},
            {tf, 1234.0f, 1230.0f}, {tf, 25000.0f, 20000.0f},   {sst, 260.4f, 260.0f},   {sst, 250.5f, 251.0f},
            {mdg, -95.96f, -96.0f}, {mdg, -200.0f, -96.0f},
        });
}

TEST(ParameterQuantiser, NormalGranularityUsesTheNormalStep)
{
    // Bass gain steps by 0.5, so 1.3 is 2.6 steps, rounds to 3 and gives 1.5. Soft start steps by
    // 50 below 1000, so 260 is 5.2 steps and gives 250.
    expectQuantised(StepGranularity::normal, {
                                                 {bg, 1.3f, 1.5f},
                                                 {bg, -1.2f, -1.0f},
                                                 {sst, 260.0f, 250.0f},
                                                 {sst, 1000.0f, 1000.0f},
                                                 {bal, 5.55f, 5.6f},
                                                 {tf, 12345.0f, 12300.0f},
                                             });
}

TEST(ParameterQuantiser, CoarseGranularityUsesTheCoarseStep)
{
    // Bass gain steps by 3: 4.4 is 1.47 steps and gives 3. Balance 15 is exactly 1.5 steps of 10
    // and rounds away from zero to 20.
    expectQuantised(StepGranularity::coarse, {
                                                 {bg, 4.4f, 3.0f},
                                                 {bal, 5.0f, 5.0f},
                                                 {bal, 15.0f, 20.0f},
                                                 {tf, 1234.0f, 1230.0f},
                                                 {sst, 40.0f, 40.0f},
                                                 {sst, 260.0f, 300.0f},
                                                 {amt, 60.0f, 50.0f},
                                                 {cmp, 104.0f, 100.0f},
                                             });
}

TEST(ParameterQuantiser, AnyGranularityOtherThanFineAndCoarseIsNormal)
{
    // 7 names no granularity; 1.3 still becomes 1.5, the result of the normal step.
    EXPECT_EQ(quantiseDisplayValue(bg, static_cast<StepGranularity>(7), 1.3f), 1.5f);
}

TEST(ParameterQuantiser, ValueRoundedToZeroFromBelowIsPositiveZero)
{
    // Negative zero compares equal to zero, so the sign bit is tested separately. A surviving sign
    // could show up as "-0.0" when printed.
    for (const float plain : {-0.04f, -0.0f})
    {
        const float q = quantiseParameterValue(bg, plain);
        EXPECT_EQ(q, 0.0f);
        EXPECT_FALSE(std::signbit(q)) << plain;
    }
}

TEST(ParameterQuantiser, StepsFollowTheValueWhereTheFlagsSaySo)
{
    struct StepCase
    {
        unsigned index;
        StepGranularity granularity;
        float plain;
        double step;
    };
    // The rows straddle the switching points. Balance compares the magnitude with 10, so -5 gets
    // the small step and -50 the large one. The frequencies change at 1000 and 10000, with the
    // bound itself taking the larger step. Soft start changes at 1000 for the normal step, and at
    // both 100 and 1000 for the coarse one.
    const StepCase cases[] = {
        {bal, StepGranularity::fine, 9.9f, 0.1},        {bal, StepGranularity::fine, -5.0f, 0.1},
        {bal, StepGranularity::fine, 10.0f, 1.0},       {bal, StepGranularity::normal, 5.0f, 0.1},
        {bal, StepGranularity::coarse, 5.0f, 1.0},      {bal, StepGranularity::coarse, -50.0f, 10.0},
        {bf, StepGranularity::fine, 999.0f, 1.0},       {bf, StepGranularity::fine, 1000.0f, 10.0},
        {bf, StepGranularity::coarse, 250.0f, 1.0},     {tf, StepGranularity::fine, 1000.0f, 10.0},
        {tf, StepGranularity::fine, 9999.0f, 10.0},     {tf, StepGranularity::normal, 10000.0f, 100.0},
        {tf, StepGranularity::coarse, 20000.0f, 100.0}, {sst, StepGranularity::fine, 1000.0f, 1.0},
        {sst, StepGranularity::normal, 999.0f, 50.0},   {sst, StepGranularity::normal, 1000.0f, 500.0},
        {sst, StepGranularity::coarse, 0.0f, 10.0},     {sst, StepGranularity::coarse, 99.0f, 10.0},
        {sst, StepGranularity::coarse, 100.0f, 100.0},  {sst, StepGranularity::coarse, 1000.0f, 1000.0},
        {bg, StepGranularity::fine, 3.0f, 0.1},         {bg, StepGranularity::normal, 3.0f, 0.5},
        {bg, StepGranularity::coarse, 0.5f, 3.0},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(stepSize(stepForGranularity(c.index, c.granularity, c.plain)), c.step)
            << "parameter " << c.index << ", granularity " << static_cast<int>(c.granularity) << ", value " << c.plain;
}

// Values far outside the range must come back as the bound, never as the result of an integer
// overflow (3e9 on Amount used to give 0, 1e12 on Treble Freq 1000), and NaN as the minimum.
TEST(ParameterQuantiser, HugeInfiniteAndNanValuesGiveTheBoundForEveryParameterAndGranularity)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float largest = std::numeric_limits<float>::max();
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const ParameterRangeSpec& range = parameterRangeSpecs[index];
        for (const auto granularity : {StepGranularity::fine, StepGranularity::normal, StepGranularity::coarse})
        {
            for (const float high : {3e9f, 1e12f, largest, infinity})
                EXPECT_EQ(quantiseDisplayValue(index, granularity, high), range.maximum) << index << " " << high;
            for (const float low : {-3e9f, -1e12f, -largest, -infinity})
                EXPECT_EQ(quantiseDisplayValue(index, granularity, low), range.minimum) << index << " " << low;
            // NaN makes each ordering comparison false, so a plain pair of bound checks would let
            // it through.
            EXPECT_EQ(quantiseDisplayValue(index, granularity, std::numeric_limits<float>::quiet_NaN()), range.minimum)
                << index;
        }
    }
    EXPECT_EQ(quantiseParameterValue(amt, 3e9f), 150.0f);
    EXPECT_EQ(quantiseParameterValue(tf, 1e12f), 20000.0f);
}

TEST(ParameterQuantiser, StepOfAValueBeyondTheRangeIsTheStepAtTheBound)
{
    // The value is clamped before the step is chosen: 1e30 counts as 20000 and gets 100, NaN
    // counts as the minimum of 1000 and gets 10, and -1e30 on balance counts as -100 and gets 1.
    EXPECT_EQ(stepSize(stepForGranularity(tf, StepGranularity::fine, 1e30f)), 100.0);
    EXPECT_EQ(stepSize(stepForGranularity(tf, StepGranularity::normal, std::numeric_limits<float>::infinity())), 100.0);
    EXPECT_EQ(stepSize(stepForGranularity(tf, StepGranularity::fine, std::numeric_limits<float>::quiet_NaN())), 10.0);
    EXPECT_EQ(stepSize(stepForGranularity(bal, StepGranularity::fine, -1e30f)), 1.0);
}

TEST(ParameterQuantiser, IndexAboveTheTableGivesStepOneAndZero)
{
    // A step of 1/1 keeps the ratio usable as a divisor even for an unknown index.
    EXPECT_EQ(stepForGranularity(24u, StepGranularity::fine, 5.0f), (StepRatio{1, 1}));
    EXPECT_EQ(quantiseParameterValue(24u, 5.0f), 0.0f);
}

// The rules below are part of the record's meaning although no row of the product's table sets
// the flags they read; a record of its own shows them.
ParameterRangeSpec record(float minimum, float maximum, StepRatio fine, StepRatio normal)
{
    // Fields not set here keep the record's defaults, so a test has to switch on just the flag it
    // examines. The coarse step equals the normal one.
    ParameterRangeSpec spec;
    spec.minimum = minimum;
    spec.maximum = maximum;
    spec.fineStep = fine;
    spec.normalStep = normal;
    spec.coarseStep = normal;
    return spec;
}

TEST(ParameterQuantiser, BelowOneNormalAndCoarseStepsGetTenTimesFinerButNotFinerThanTheFineStep)
{
    for (const bool logarithmic : {true, false})
    {
        ParameterRangeSpec spec = record(0.0f, 10.0f, {1, 100}, {1, 1});
        // One of the two flags is on in each pass, which shows that either alone brings the finer
        // steps.
        spec.logarithmic = logarithmic;
        spec.finerBelowOne = !logarithmic;
        // The step of 1 shrinks to 0.1 because 0.5 is below one; at 2 it stays 1. The fine step is
        // not divided.
        EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 0.5f)), 0.1);
        EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::coarse, 0.5f)), 0.1);
        EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 2.0f)), 1.0);
        EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::fine, 0.5f)), 0.01);
        // 0.46 is 4.6 steps of 0.1, which rounds to 5.
        EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::normal, 0.46f), 0.5f);

        // A tenth of the normal step would now be finer than the fine step of 0.5, so the normal
        // step stays at 1 instead of being cut to 0.5.
        spec.fineStep = {1, 2};
        EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 0.5f)), 1.0);
    }
}

TEST(ParameterQuantiser, PowerOfTwoStepsFollowTheNearestPowerOfTwoOfTheValue)
{
    ParameterRangeSpec spec = record(-100.0f, 100.0f, {1, 1000}, {1, 1});
    spec.powerOfTwoSteps = true;
    // Nearest is judged on the exponent: log2(5) is 2.32 and gives 4, while log2(6) is 2.58 and
    // gives 8, although 6 lies midway between the two. For 0.3 the exponent -1.74 rounds to -2,
    // hence 0.25.
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 5.0f)), 4.0);
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 6.0f)), 8.0);
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::coarse, 0.3f)), 0.25);
    // Zero and negative values have no logarithm, so the record's own step applies.
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 0.0f)), 1.0);
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, -5.0f)), 1.0);
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::fine, 5.0f)), 0.001);
    // log2(13) is 3.70, so the step is 16, and 13 rounds to one whole step.
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::normal, 13.0f), 16.0f);

    // With a normal step of 2 instead of 1, the value 5 gets that step and not the power of two,
    // 4.
    spec.normalStep = {2, 1};
    EXPECT_EQ(stepSize(stepForGranularity(spec, StepGranularity::normal, 5.0f)), 2.0);
}

TEST(ParameterQuantiser, PositiveRangeDivisorNarrowsTheBounds)
{
    ParameterRangeSpec spec = record(-100.0f, 100.0f, {1, 1}, {1, 1});
    // Both bounds are divided by 2, giving -50 to 50.
    spec.rangeDivisor = 2.0f;
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::fine, 80.0f), 50.0f);
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::fine, -80.0f), -50.0f);
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::fine, 20.4f), 20.0f);

    // Narrowed bounds that cross are used the other way round.
    spec = record(1.0f, 2.0f, {1, 1}, {1, 1});
    // The lower bound is the larger of 1 and 1 / 0.1, so 10; the upper is the smaller of 2 and 2 /
    // 0.1, so 2. Swapped, they allow 2 to 10: 5 passes, 20 becomes 10 and 0 becomes 2.
    spec.rangeDivisor = 0.1f;
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::fine, 5.0f), 5.0f);
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::fine, 20.0f), 10.0f);
    EXPECT_EQ(quantiseDisplayValue(spec, StepGranularity::fine, 0.0f), 2.0f);
}
} // namespace

}  // namespace parameter_quantiser_tests
