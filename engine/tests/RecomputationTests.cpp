// Every filter of the unit is redesigned only in a block in which one of its own parameters
// changed. A redesign starts a crossfade, and a design asked for during a crossfade waits for
// its end; so a change of a parameter in one block holds back a filter change in the next
// block exactly when the parameter shapes that filter.
#include "product/ParameterIndex.h"
#include "product/ParameterRangeSpec.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace recomputation_tests {

using namespace engine_test;
namespace P = ParameterIndex;

namespace
{
constexpr double kFs = 48000.0;
constexpr unsigned int kBlock = 64;
// The parameter moves in this block, a probe in the next one.
constexpr std::size_t kMoveAt = 20 * kBlock;
constexpr std::size_t kProbeAt = kMoveAt + kBlock;
// Shorter than the shortest crossfade a move can start (75 ms of the equaliser).
constexpr std::size_t kWindow = 3000;

// A value of every parameter away from its default (the defaults: crossfeed at 100 %,
// "Hyperrealistic" at 60 degrees, so the all-pass carries the whole interaural delay). Chosen so
// that no move silences what a probe changes: "Amount" stays at full crossfeed, "Crossfeed
// Realism" goes to "Standard", whose delay stays 0.
constexpr float kMovedValues[parameterCount] = {
    0.0f,    // power
    125.0f,  // amount
    75.0f,   // angle
    6.0f,    // bass gain
    -6.0f,   // treble gain
    1.0f,    // mono
    1.0f,    // flip
    1.0f,    // polarity
    1.0f,    // dim
    100.0f,  // balance
    -20.0f,  // output gain
    2.0f,    // realism
    1000.0f, // bass frequency
    5000.0f, // treble frequency
    0.0f,    // soft start time
    -30.0f,  // dim level
    200.0f,  // compensation
    1.0f,    // safe gain
    1.0f,    // dither
    1.0f,    // high quality
    -96.0f,  // mid gain
    -96.0f,  // side gain
    12.0f,   // input trim
    -12.0f,  // output trim
};

struct Probe
{
    std::string name;
    // A change that alters only this filter.
    unsigned int index;
    float value;
    // The parameters that shape the filter.
    std::vector<unsigned int> shapedBy;
};

const Probe kProbes[] = {
    {"equaliser",
     P::trebleGain,
     12.0f,
     {P::bassGain, P::trebleGain, P::bassFreq, P::trebleFreq, P::compensation, P::dim, P::dimLevel, P::outputGain,
      P::safeGain}},
    // 100 % and 150 % both give full crossfeed; only the cross shelf differs.
    {"crossShelf", P::amount, 150.0f, {P::amount}},
    // Still above 2 samples of delay: only the all-pass differs.
    {"crossAllpass", P::angle, 45.0f, {P::angle, P::crossfeedRealism}},
};

Stereo renderWithChanges(unsigned int moved, const Probe* probe)
{
    auto unit = makeUnit(kFs, kBlock);
    const std::size_t length = kProbeAt + kWindow;
    return render(*unit, {noise(length, 0.25, 51), noise(length, 0.25, 52)}, kBlock,
                  [&](KRN0001DSP& u, std::size_t offset) {
                      if (offset == kMoveAt)
                          u.setParameter(moved, kMovedValues[moved], true);
                      if (probe != nullptr && offset == kProbeAt)
                          u.setParameter(probe->index, probe->value, true);
                  });
}

double largestDifference(const Stereo& a, const Stereo& b, std::size_t start, std::size_t length)
{
    double largest = 0.0;
    for (std::size_t i = start; i < start + length; ++i)
        largest = std::max({largest, std::fabs(double(a.left[i]) - double(b.left[i])),
                            std::fabs(double(a.right[i]) - double(b.right[i]))});
    return largest;
}

class Recomputation : public testing::TestWithParam<unsigned int>
{
};

TEST_P(Recomputation, AParameterChangeRedesignsOnlyTheFiltersItShapes)
{
    const unsigned int moved = GetParam();
    ASSERT_NE(kMovedValues[moved], parameterRangeSpecs[moved].defaultValue);
    const Stereo withoutProbe = renderWithChanges(moved, nullptr);
    for (const Probe& probe : kProbes)
    {
        const Stereo withProbe = renderWithChanges(moved, &probe);
        const double difference = largestDifference(withProbe, withoutProbe, kProbeAt, kWindow);
        if (std::find(probe.shapedBy.begin(), probe.shapedBy.end(), moved) != probe.shapedBy.end())
            EXPECT_EQ(difference, 0.0) << probe.name << ": redesigned for the move, the probe waits";
        else
            EXPECT_GT(difference, 1e-5) << probe.name << ": not redesigned for the move, the probe is heard";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryParameter, Recomputation, testing::Range(0u, unsigned(parameterCount)),
                         [](const testing::TestParamInfo<unsigned int>& info) {
                             return std::string(parameterRangeSpecs[info.param].shortId);
                         });
} // namespace

}  // namespace recomputation_tests
