// The sketch's parameter intake: the first frame copies every value, later changes set the
// direction flags and ramp the smoothed values over 100 ms.

#include "product/ParameterMapping.h"
#include "ui/sketches/ZebSketchAbstract.h"

#include <gtest/gtest.h>

#include <cmath>

namespace parameter_intake_tests {

namespace
{
struct Intake
{
    Intake()
    {
        for (unsigned i = 0; i < ZebSketchAbstract::numParameters; ++i)
            pairs[i].store({0.2f, 0.2f});
    }

    void frame(bool newValues)
    {
        sketch.takeParameterValues(newValues, pairs);
        sketch.advanceTransition();
    }

    ZebSketchAbstract sketch{{}};
    ZebSketchAbstract::ParameterPairs pairs;
};
} // namespace

TEST(SketchParameterIntake, FirstIntakeCopiesAllValuesWithoutRamp)
{
    Intake intake;
    for (unsigned i = 0; i < ZebSketchAbstract::numParameters; ++i)
        intake.pairs[i].store({0.1f + 0.03f * static_cast<float>(i), 0.9f});
    intake.sketch.takeParameterValues(false, intake.pairs);
    for (unsigned i = 0; i < ZebSketchAbstract::numParameters; ++i)
    {
        const float latest = 0.1f + 0.03f * static_cast<float>(i);
        EXPECT_EQ(intake.sketch.normalisedTargets[i], latest) << i;
        EXPECT_EQ(intake.sketch.normalisedSmoothed[i], latest) << i;
        EXPECT_EQ(*intake.sketch.targetViews[i].value, plainValueFromNormalised(i, latest)) << i;
        EXPECT_EQ(*intake.sketch.smoothedViews[i].value, plainValueFromNormalised(i, latest)) << i;
        EXPECT_TRUE(*intake.sketch.targetViews[i].changed) << i;
        EXPECT_TRUE(*intake.sketch.smoothedViews[i].changed) << i;
    }
}

TEST(SketchParameterIntake, ValueThatChangedAndCameBackCountsBothWays)
{
    Intake intake;
    intake.frame(false);
    intake.pairs[3].store({0.2f, 0.5f});
    intake.sketch.takeParameterValues(true, intake.pairs);

    const auto& view = intake.sketch.targetViews[3];
    EXPECT_TRUE(*view.wentUp);
    EXPECT_TRUE(*view.wentDown);
    EXPECT_TRUE(*view.changed);
    EXPECT_EQ(intake.sketch.normalisedTargets[3], 0.2f);
    const auto pair = intake.pairs[3].load();
    EXPECT_EQ(pair.first, 0.2f);
    EXPECT_EQ(pair.second, 0.2f);
    // The other parameters did not move.
    EXPECT_FALSE(*intake.sketch.targetViews[4].changed);
    EXPECT_FALSE(*intake.sketch.targetViews[4].wentUp);
}

TEST(SketchParameterIntake, ChangeRampsBySmoothingFactorPerFrame)
{
    Intake intake;
    intake.frame(false);
    intake.pairs[1].store({1.0f, 1.0f});
    const float c = std::exp(-5.0f / 6.0f);

    // Six frames of ramp (100 ms at 60 frames a second), then on the target once the ramp ends.
    float expected = 0.2f;
    intake.sketch.takeParameterValues(true, intake.pairs);
    for (int frame = 0; frame < 6; ++frame)
    {
        expected = 1.0f * (1.0f - c) + expected * c;
        EXPECT_NEAR(intake.sketch.normalisedSmoothed[1], expected, 2e-6f) << "frame " << frame;
        EXPECT_TRUE(*intake.sketch.smoothedViews[1].changed);
        // Still moving: drawn from the unquantised mapping.
        EXPECT_EQ(*intake.sketch.smoothedViews[1].value,
                  unquantisedPlainValueFromNormalised(1, intake.sketch.normalisedSmoothed[1]));
        // The others are smoothed too, towards where they are.
        EXPECT_NEAR(intake.sketch.normalisedSmoothed[2], 0.2f, 1e-7f);
        intake.sketch.advanceTransition();
        intake.sketch.takeParameterValues(false, intake.pairs);
    }
    // The ramp's float step (1 / 6.0000005) leaves one more frame of it.
    EXPECT_LT(intake.sketch.normalisedSmoothed[1], 1.0f);
    intake.sketch.advanceTransition();
    intake.sketch.takeParameterValues(false, intake.pairs);
    EXPECT_EQ(intake.sketch.normalisedSmoothed[1], 1.0f);
    EXPECT_EQ(*intake.sketch.smoothedViews[1].value, plainValueFromNormalised(1, 1.0f));
    EXPECT_FALSE(intake.sketch.transition.running.load());
}

TEST(SketchParameterIntake, PairRewrittenDuringIntakeStaysForNextFrame)
{
    Intake intake;
    intake.frame(false);
    intake.pairs[5].store({0.7f, 0.7f});
    intake.sketch.takeParameterValues(true, intake.pairs);
    EXPECT_EQ(intake.sketch.normalisedTargets[5], 0.7f);
    // Nothing new: the target stays and no flag is raised.
    intake.sketch.takeParameterValues(true, intake.pairs);
    EXPECT_FALSE(*intake.sketch.targetViews[5].changed);
}

}  // namespace parameter_intake_tests
