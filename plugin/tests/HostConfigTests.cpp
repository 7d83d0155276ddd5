/*
 * Checks how a processor's bus layout, sample rate and block size become a
 * KRNAbstractDSP::HostConfig, how two such configurations compare, and how JUCE channel types turn
 * into the engine's channel codes. The configuration cases build a test processor, with or without
 * stereo buses, pass it to hostConfigFor and read the resulting fields. The comparison case
 * changes one input at a time, so a difference in that input alone has to make sameHostConfig
 * fail.
 */
#include "plugin/ZebHostConfig.h"

#include "plugin/tests/UndoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace host_config_tests {

namespace
{
// A processor with one stereo bus each way, as the product's.
class StereoProcessor : public undotest::TestProcessor
{
public:
    StereoProcessor() { setBusesLayout({{juce::AudioChannelSet::stereo()}, {juce::AudioChannelSet::stereo()}}); }
};
} // namespace

TEST(HostConfig, DescribesThePreparedConfiguration)
{
    StereoProcessor processor;
    const KRNAbstractDSP::HostConfig config = hostConfigFor(processor, 44100.0, 256);
    EXPECT_EQ(config.maxBlockSize, 256);
    EXPECT_EQ(config.sampleRate, 44100.0);
    EXPECT_EQ(config.numInputChannels, 2);
    EXPECT_EQ(config.numOutputChannels, 2);
    EXPECT_EQ(config.numAuxChannels, 0);
    // Stereo gives layout index 1 in both directions; the aux side has no channels here and gives
    // -1, not 0.
    EXPECT_EQ(config.inputLayoutIndex, 1);
    EXPECT_EQ(config.outputLayoutIndex, 1);
    EXPECT_EQ(config.auxLayoutIndex, -1);
    EXPECT_EQ(config.inputChannelTypes, (std::vector<int>{1, 2}));
    EXPECT_EQ(config.wrapperType, 0);
}

TEST(HostConfig, AProcessorWithoutBusesHasNoChannelsAndNoLayouts)
{
    undotest::TestProcessor processor;
    const KRNAbstractDSP::HostConfig config = hostConfigFor(processor, 48000.0, 64);
    EXPECT_EQ(config.numInputChannels, 0);
    EXPECT_EQ(config.numOutputChannels, 0);
    EXPECT_EQ(config.inputLayoutIndex, -1);
    EXPECT_EQ(config.outputLayoutIndex, -1);
    EXPECT_TRUE(config.inputChannelTypes.empty());
}

TEST(HostConfig, EqualOnlyWhenEveryFieldIs)
{
    StereoProcessor processor;
    const KRNAbstractDSP::HostConfig config = hostConfigFor(processor, 48000.0, 512);
    EXPECT_TRUE(sameHostConfig(config, hostConfigFor(processor, 48000.0, 512)));
    EXPECT_FALSE(sameHostConfig(config, hostConfigFor(processor, 48000.0, 256)));
    EXPECT_FALSE(sameHostConfig(config, hostConfigFor(processor, 44100.0, 512)));
    KRNAbstractDSP::HostConfig otherChannels = config;
    // The vector keeps its length of 2, so only a comparison of the elements can see this
    // difference.
    otherChannels.inputChannelTypes[1] = 3;
    EXPECT_FALSE(sameHostConfig(config, otherChannels));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself, so two configurations built from the same NaN sample rate do not
    // count as the same.
    EXPECT_FALSE(sameHostConfig(hostConfigFor(processor, nan, 512), hostConfigFor(processor, nan, 512)));
}

TEST(HostConfig, ChannelCodesFollowTheEnginesNumbering)
{
    using Type = juce::AudioChannelSet::ChannelType;
    // Pairs of JUCE channel type and expected code. Types 24 to 26 and 28 to 29 are renumbered,
    // for example 24 to 26 and 28 to 24, while 27 keeps its number; 30, 0 and -1 give 0.
    const std::pair<int, int> cases[] = {{1, 1},   {23, 23}, {24, 26}, {25, 28}, {26, 29}, {27, 27},
                                         {28, 24}, {29, 25}, {30, 0},  {0, 0},   {-1, 0}};
    for (const auto& [type, code] : cases)
        EXPECT_EQ(inputChannelCode(static_cast<Type>(type)), code) << type;
}

}  // namespace host_config_tests
