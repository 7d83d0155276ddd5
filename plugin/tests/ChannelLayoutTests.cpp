// Channel-layout ids and the bus layouts an instance accepts.
#include "plugin/ZebChannelLayouts.h"

#include "product/ChannelLayouts.h"

#include <gtest/gtest.h>

namespace channel_layout_tests {

namespace
{
using Set = juce::AudioChannelSet;

// Builds sets that have no ready-made factory function. The order of the types does not matter, as
// a channel set only records which channels are present.
Set channels(std::initializer_list<Set::ChannelType> types)
{
    Set set;
    for (const Set::ChannelType type : types)
        set.addChannel(type);
    return set;
}

TEST(ChannelLayouts, IdsOfKnownAndUnknownSets)
{
    struct Case
    {
        Set set;
        std::int32_t id;
    };
    // The match goes by channel types, not by their number: two discrete channels are not stereo,
    // and a lone left channel is not mono, which JUCE builds from the centre channel. Sets without
    // an id, the empty one included, give -1.
    const Case cases[] = {
        {Set::mono(), 0},
        {Set::stereo(), 1},
        {Set::createLCR(), 2},
        {Set::quadraphonic(), 4},
        {Set::create5point1(), 6},
        {Set::create7point1(), 16},
        {Set::create7point1point4(), 19},
        {channels({Set::left, Set::right, Set::LFE}), -1},
        {channels({Set::left}), -1},
        {Set(), -1},
        {Set::discreteChannels(2), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutIdForChannelSet(c.set), c.id) << c.set.getDescription();
}

TEST(ChannelLayouts, EveryIdNamesItsOwnSetWithTheTablesChannelCount)
{
    // Ids 0 to 24 must survive the way to a set and back, which also proves that no two ids share
    // a set.
    for (std::int32_t id = 0; id <= 24; ++id)
    {
        const Set set = channelSetForLayoutId(id);
        EXPECT_EQ(layoutIdForChannelSet(set), id);
        EXPECT_EQ(set.size(), channelCountForLayoutId.at(id)) << id;
    }
    // 25 is the first id past the end. An id outside the range gives a disabled set, and that maps
    // back to -1, so a bad id never turns into a real layout.
    for (const std::int32_t outside : {-1, 25, -7, 1000})
    {
        EXPECT_TRUE(channelSetForLayoutId(outside).isDisabled()) << outside;
        EXPECT_EQ(layoutIdForChannelSet(channelSetForLayoutId(outside)), -1);
    }
}

TEST(ChannelLayouts, InstancesStartStereoInAndOut)
{
    EXPECT_EQ(defaultLayoutIds(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
}

TEST(ChannelLayouts, OnlyStereoInAndStereoOutIsSupported)
{
    const auto layout = [](std::initializer_list<Set> inputs, std::initializer_list<Set> outputs) {
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.addArray(inputs);
        buses.outputBuses.addArray(outputs);
        return buses;
    };
    EXPECT_TRUE(isSupportedBusesLayout(layout({Set::stereo()}, {Set::stereo()})));
    // Only the main input decides here: an additional mono input bus does not spoil the layout.
    EXPECT_TRUE(isSupportedBusesLayout(layout({Set::stereo(), Set::mono()}, {Set::stereo()})));
    EXPECT_FALSE(isSupportedBusesLayout(layout({Set::stereo()}, {Set::mono()})));
    EXPECT_FALSE(isSupportedBusesLayout(layout({Set::mono()}, {Set::stereo()})));
    // A missing bus is refused just like one of the wrong width, so the check has to cope with
    // empty bus lists.
    EXPECT_FALSE(isSupportedBusesLayout(layout({Set::stereo()}, {})));
    EXPECT_FALSE(isSupportedBusesLayout(layout({}, {Set::stereo()})));
    EXPECT_FALSE(isSupportedBusesLayout(layout({Set::disabled()}, {Set::stereo()})));
    EXPECT_FALSE(isSupportedBusesLayout(layout({Set::create5point1()}, {Set::create5point1()})));
}
} // namespace

}  // namespace channel_layout_tests
