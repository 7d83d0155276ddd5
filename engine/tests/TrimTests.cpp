// The wrapper's input and output trims: a change ramps in decibels along an eased curve over
// max(12.5 ms, |change| / 240 dB per second).
#include "engine/tests/PublicDSPHarness.h"
#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trim_tests {

using namespace engine_test;

namespace
{
struct TrimCase
{
    const char* name;
    unsigned int index;
    float decibels;
    double rampMs;
};

// The eased ramp from 0 to 1 that starts and arrives with zero slope.
double eased(double t)
{
    return t * t * (3.0 - 2.0 * t);
}
} // namespace

class TrimRamp : public testing::TestWithParam<TrimCase>
{
};

// The gain a trim adds, seen as the ratio of the output to that of an untrimmed twin, follows
// the eased decibel ramp and settles on the new gain when the ramp time is over.
TEST_P(TrimRamp, FollowsTheEasedCurveOverTheRampTime)
{
    const TrimCase& trim = GetParam();
    auto trimmed = makeWrapper(false);
    auto reference = makeWrapper(false);
    // Crossfeed off: the unit passes the signal straight, so the input trim is seen undelayed.
    for (KRNPublicDSP* wrapper : {trimmed.get(), reference.get()})
        wrapper->setParameter(ParameterIndex::amount, 0.0f, false);
    const std::size_t changeAt = 10 * kWrapperBlock;
    const Stereo input{sine(40 * kWrapperBlock, 1000.0, kWrapperFs, 0.2),
                       sine(40 * kWrapperBlock, 1500.0, kWrapperFs, 0.2)};
    const Stereo expected = render(*reference, input);
    const Stereo output = render(*trimmed, input, kWrapperBlock, [&](KRNPublicDSP& w, std::size_t offset) {
        if (offset == changeAt)
            w.setParameter(trim.index, trim.decibels, false);
    });

    const double rampSamples = trim.rampMs * 1e-3 * kWrapperFs;
    for (std::size_t i = changeAt - kWrapperBlock; i < input.size(); ++i)
    {
        if (std::abs(expected.left[i]) < 0.05f)
            continue;
        const double t = std::clamp((double(i - changeAt) + 1.0) / rampSamples, 0.0, 1.0);
        const double gainDb = decibels(double(output.left[i]) / double(expected.left[i]));
        // A tolerance of about two samples' travel at the steepest point of the curve.
        const double tolerance = t > 0.0 && t < 1.0 ? 3.0 * std::abs(trim.decibels) / rampSamples + 1e-3 : 1e-3;
        ASSERT_NEAR(gainDb, trim.decibels * (i < changeAt ? 0.0 : eased(t)), tolerance) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PublicDSP, TrimRamp,
                         testing::Values(TrimCase{"InputUp6dB", ParameterIndex::preprocessInputGain, 6.0f, 25.0},
                                         TrimCase{"InputDown1dB", ParameterIndex::preprocessInputGain, -1.0f, 12.5},
                                         TrimCase{"OutputDown24dB", ParameterIndex::postprocessOutputGain, -24.0f,
                                                  100.0},
                                         TrimCase{"OutputUp3dB", ParameterIndex::postprocessOutputGain, 3.0f, 12.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace trim_tests
