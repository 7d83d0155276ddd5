// The wrapper's construction, its latency and the master on/off path.
#include "engine/tests/PublicDSPHarness.h"
#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace public_dsp_tests {

using namespace engine_test;

namespace
{
// Builds a bare unit with the same rate and block size as makeWrapper, so its latency can be
// compared directly with what the wrapper reports.
unsigned int unitLatency(bool highQuality)
{
    return unsigned(makeUnit(kWrapperFs, int(kWrapperBlock), highQuality)->getLatencySamples());
}

// GoogleTest accepts only letters, digits and underscores in these suffixes, and they must be
// unique within an instantiation.
std::string qualityName(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "HighQuality" : "NormalQuality";
}

// Compares magnitudes, so a negative peak counts too. Among equal peaks the first one wins.
std::size_t loudestSample(const std::vector<float>& x)
{
    return std::size_t(
        std::max_element(x.begin(), x.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) - x.begin());
}
} // namespace

class Construction : public testing::TestWithParam<bool>
{
};

// In high quality the normal unit built first is gone at once; in normal quality the
// high-quality unit waits as a ready spare. The latency is the active unit's.
TEST_P(Construction, ActivatesTheQualityAskedFor)
{
    const bool highQuality = GetParam();
    auto wrapper = makeWrapper(highQuality);
    EXPECT_EQ(wrapper->isHighQuality(), highQuality);
    EXPECT_EQ(wrapper->activeUnit().oversampled, highQuality);
    EXPECT_EQ(wrapper->hasReadyUnit(), !highQuality);
    // Construction must leave no switch pending, whichever quality was asked for.
    EXPECT_FALSE(wrapper->isSwitching());
    EXPECT_EQ(wrapper->latencySamples(), unitLatency(highQuality));
}

INSTANTIATE_TEST_SUITE_P(PublicDSP, Construction, testing::Bool(), qualityName);

// Keeps the delay tests meaningful: at zero latency their high-quality runs would compare the
// output with an undelayed input.
TEST(PublicDSPLatency, HighQualityHasALatency)
{
    EXPECT_GT(makeWrapper(true)->latencySamples(), 0u);
}

// The spoil member is a plain function pointer, so the lambdas in the table must not capture
// anything.
struct ConfigCase
{
    const char* name;
    void (*spoil)(KRNAbstractDSP::HostConfig&);
    const char* message;
};

class DegenerateConfig : public testing::TestWithParam<ConfigCase>
{
};

TEST_P(DegenerateConfig, IsRejectedAtConstruction)
{
    // Each case starts from a valid configuration and spoils one field, so the message shows which
    // check rejected it.
    KRNAbstractDSP::HostConfig config = hostConfig(kWrapperFs, int(kWrapperBlock));
    GetParam().spoil(config);
    // Caught by hand because the message is compared as well as the type. An exception of another
    // type escapes and GoogleTest reports it as a failure.
    try
    {
        KRNPublicDSP wrapper(config, false);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// NaN and infinity have their own cases because simple range checks miss them: NaN compares false
// with everything, and infinity is above 0. The last case expects the unit's message instead of
// the wrapper's, so four outputs must get past the wrapper's own checks and be refused by the
// unit.
INSTANTIATE_TEST_SUITE_P(PublicDSP, DegenerateConfig,
                         testing::Values(ConfigCase{"ZeroBlock", [](auto& c) { c.maxBlockSize = 0; },
                                                    "KRNPublicDSP: the block size must be at least 1"},
                                         ConfigCase{"NegativeBlock", [](auto& c) { c.maxBlockSize = -64; },
                                                    "KRNPublicDSP: the block size must be at least 1"},
                                         ConfigCase{"ZeroRate", [](auto& c) { c.sampleRate = 0.0; },
                                                    "KRNPublicDSP: the sample rate must be a finite number above 0"},
                                         ConfigCase{"NegativeRate", [](auto& c) { c.sampleRate = -48000.0; },
                                                    "KRNPublicDSP: the sample rate must be a finite number above 0"},
                                         ConfigCase{"NaNRate", [](auto& c) { c.sampleRate = std::nan(""); },
                                                    "KRNPublicDSP: the sample rate must be a finite number above 0"},
                                         ConfigCase{"InfiniteRate", [](auto& c) { c.sampleRate = INFINITY; },
                                                    "KRNPublicDSP: the sample rate must be a finite number above 0"},
                                         ConfigCase{"NoInputs", [](auto& c) { c.numInputChannels = 0; },
                                                    "KRNPublicDSP: the main buses need at least one channel each"},
                                         ConfigCase{"NoOutputs", [](auto& c) { c.numOutputChannels = 0; },
                                                    "KRNPublicDSP: the main buses need at least one channel each"},
                                         ConfigCase{"NegativeOutputs", [](auto& c) { c.numOutputChannels = -2; },
                                                    "KRNPublicDSP: the main buses need at least one channel each"},
                                         ConfigCase{"NegativeAux", [](auto& c) { c.numAuxChannels = -1; },
                                                    "KRNPublicDSP: the auxiliary channel count must not be negative"},
                                         ConfigCase{"FourOutputs", [](auto& c) { c.numOutputChannels = 4; },
                                                    "KRN0001DSP: the unit processes two channels"}),
                         [](const auto& info) { return std::string(info.param.name); });

class MasterOff : public testing::TestWithParam<bool>
{
};

// Off from the first block: the heard signal is the input delayed by the reported latency, to
// the bit, whatever the trims say.
TEST_P(MasterOff, IsTheInputDelayedByTheReportedLatency)
{
    auto wrapper = makeWrapper(GetParam());
    const unsigned int latency = wrapper->latencySamples();
    // The extra 37 samples make the last block a short one, so the delay is also checked across a
    // block that is not full.
    const Stereo input = stereoNoise(20 * kWrapperBlock + 37, 3);
    // The settings go in before the first block is processed, so no processed sound precedes the
    // switch. The two trims are far from neutral, so a trim applied to the dry path would break
    // the exact comparison.
    const Stereo output = render(*wrapper, input, kWrapperBlock, [](KRNPublicDSP& w, std::size_t offset) {
        if (offset == 0)
        {
            w.setParameter(ParameterIndex::masterOnOff, 0.0f, false);
            w.setParameter(ParameterIndex::preprocessInputGain, 9.0f, false);
            w.setParameter(ParameterIndex::postprocessOutputGain, -7.0f, false);
        }
    });
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        // Until the delay has filled, the output must be exact silence; from then on, sample i
        // carries input sample i - latency.
        const float expectedLeft = i < latency ? 0.0f : input.left[i - latency];
        const float expectedRight = i < latency ? 0.0f : input.right[i - latency];
        ASSERT_EQ(output.left[i], expectedLeft) << "sample " << i;
        ASSERT_EQ(output.right[i], expectedRight) << "sample " << i;
    }
}

// Switched off during playback: after the 50 ms fade and the block that ends it, the output
// is exactly the delayed input.
TEST_P(MasterOff, AfterTheFadeIsTheDelayedInputExactly)
{
    auto wrapper = makeWrapper(GetParam());
    const unsigned int latency = wrapper->latencySamples();
    // A whole number of blocks, because the hook sees only block starts and would otherwise never
    // match this offset.
    const std::size_t offAt = 10 * kWrapperBlock;
    const Stereo input = stereoNoise(40 * kWrapperBlock, 4);
    const Stereo output = render(*wrapper, input, kWrapperBlock, [&](KRNPublicDSP& w, std::size_t offset) {
        if (offset == offAt)
            w.setParameter(ParameterIndex::masterOnOff, 0.0f, false);
    });
    // The fade lasts 0.05 · 48000 = 2400 samples, or 9.375 blocks, and so ends partway through a
    // block. Two more blocks cover the rest of that one with some margin: 2560 + 2400 + 512 =
    // 5472, which leaves 4768 samples to compare.
    const std::size_t settled = offAt + std::size_t(0.05 * kWrapperFs) + 2 * kWrapperBlock;
    // Shortly after the switch the output must still differ from the delayed input. Without this
    // check, a wrapper that played the dry signal all along would pass.
    EXPECT_NE(output.left[offAt + latency + 10], input.left[offAt + 10]);
    for (std::size_t i = settled; i < input.size(); ++i)
    {
        ASSERT_EQ(output.left[i], input.left[i - latency]) << "sample " << i;
        ASSERT_EQ(output.right[i], input.right[i - latency]) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PublicDSP, MasterOff, testing::Bool(), qualityName);

// An impulse through the processing (crossfeed off, so the direct path alone carries it)
// peaks exactly the reported latency later.
TEST(PublicDSPLatency, ReportedLatencyIsTheMeasuredDelay)
{
    for (bool highQuality : {false, true})
    {
        auto wrapper = makeWrapper(highQuality);
        wrapper->setParameter(ParameterIndex::amount, 0.0f, false);
        // Sample 779 lies 11 samples into the fourth block, so a delay rounded to block boundaries
        // would not go unnoticed.
        const std::size_t at = 3 * kWrapperBlock + 11;
        const Stereo input{impulse(40 * kWrapperBlock, at), silence(40 * kWrapperBlock)};
        const Stereo output = render(*wrapper, input);
        // The reported latency has to match to the sample, as the peak's position is compared
        // without any tolerance.
        EXPECT_EQ(loudestSample(output.left), at + wrapper->latencySamples()) << "high quality " << highQuality;
        // The position alone would also fit a faint or badly smeared peak, so the impulse must
        // arrive with most of its height.
        EXPECT_GT(std::abs(output.left[at + wrapper->latencySamples()]), 0.5f);
    }
}

// A mono input block feeds both channels of the input and of the dry path.
TEST(PublicDSPInput, MonoBlockFeedsBothChannels)
{
    auto wrapper = makeWrapper(true);
    // With the master off the dry path is heard, which allows an exact comparison with the input.
    wrapper->setParameter(ParameterIndex::masterOnOff, 0.0f, false);
    const unsigned int latency = wrapper->latencySamples();
    // The added latency leaves exactly 2048 samples to compare once the delay has filled.
    const std::vector<float> mono = noise(8 * kWrapperBlock + latency, 0.5, 31);
    // The loop is written out here because the render helpers take stereo signals, while this
    // input block must really have only one channel.
    KRNArrayM<float> in(1, kWrapperBlock), out(2, kWrapperBlock);
    std::vector<float> left, right;
    for (std::size_t offset = 0; offset < mono.size(); offset += kWrapperBlock)
    {
        // The last block holds only what remains of the signal, so the copy never reads past its
        // end.
        const auto n = unsigned(std::min<std::size_t>(kWrapperBlock, mono.size() - offset));
        std::copy_n(mono.begin() + offset, n, in[0]);
        wrapper->process(in, out, n, false);
        // The same output block is reused for each call, so its samples are collected before the
        // next one overwrites them.
        left.insert(left.end(), out[0], out[0] + n);
        right.insert(right.end(), out[1], out[1] + n);
    }
    // Comparison starts at the first delayed input sample, and both sides are held against the
    // same mono signal.
    for (std::size_t i = latency; i < mono.size(); ++i)
    {
        ASSERT_EQ(left[i], mono[i - latency]) << "sample " << i;
        ASSERT_EQ(right[i], mono[i - latency]) << "sample " << i;
    }
}

}  // namespace public_dsp_tests
