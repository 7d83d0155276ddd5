/*
 * Translates between numbered speaker layouts and JUCE channel sets through one table, in which a
 * row's position is its id. The rows are turned into sets on the first lookup; after that, one
 * direction indexes the sets and the other searches them. The check of a bus arrangement uses the
 * same search and compares the ids found with stereo's, while the starting layouts are picked by
 * channel count from a list of candidates.
 */
#include "plugin/ZebChannelLayouts.h"

#include "product/ChannelLayouts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
using Channel = juce::AudioChannelSet::ChannelType;
using Channels = std::vector<Channel>;

// The kinds of surround do not stand in for each other: 5.1 is written with Ls and Rs, 7.1 with
// Lss, Rss, Lrs and Rrs, so a 5.1 set with side surrounds instead of Ls and Rs matches no row.
constexpr Channel L = juce::AudioChannelSet::left;
constexpr Channel R = juce::AudioChannelSet::right;
constexpr Channel C = juce::AudioChannelSet::centre;
constexpr Channel Lfe = juce::AudioChannelSet::LFE;
constexpr Channel Ls = juce::AudioChannelSet::leftSurround;
constexpr Channel Rs = juce::AudioChannelSet::rightSurround;
constexpr Channel Lc = juce::AudioChannelSet::leftCentre;
constexpr Channel Rc = juce::AudioChannelSet::rightCentre;
constexpr Channel Cs = juce::AudioChannelSet::centreSurround;
constexpr Channel Lss = juce::AudioChannelSet::leftSurroundSide;
constexpr Channel Rss = juce::AudioChannelSet::rightSurroundSide;
constexpr Channel Tfl = juce::AudioChannelSet::topFrontLeft;
constexpr Channel Tfr = juce::AudioChannelSet::topFrontRight;
constexpr Channel Trl = juce::AudioChannelSet::topRearLeft;
constexpr Channel Trr = juce::AudioChannelSet::topRearRight;
constexpr Channel Lrs = juce::AudioChannelSet::leftSurroundRear;
constexpr Channel Rrs = juce::AudioChannelSet::rightSurroundRear;
constexpr Channel Wl = juce::AudioChannelSet::wideLeft;
constexpr Channel Wr = juce::AudioChannelSet::wideRight;
constexpr Channel Tsl = juce::AudioChannelSet::topSideLeft;
constexpr Channel Tsr = juce::AudioChannelSet::topSideRight;

// By id, 0 to 24.
const std::array<Channels, 25> layoutChannels{{
    {C},                                                                      //  0 mono
    {L, R},                                                                   //  1 stereo
    {L, R, C},                                                                //  2 LCR
    {L, R, C, Cs},                                                            //  3 LCRS
    {L, R, Ls, Rs},                                                           //  4 quadraphonic
    {L, R, C, Ls, Rs},                                                        //  5 5.0
    {L, R, C, Lfe, Ls, Rs},                                                   //  6 5.1
    {L, R, C, Lfe, Ls, Rs, Tsl, Tsr},                                         //  7 5.1.2
    {L, R, C, Lfe, Ls, Rs, Tfl, Tfr, Trl, Trr},                               //  8 5.1.4
    {L, R, C, Ls, Rs, Cs},                                                    //  9 6.0
    {L, R, C, Lfe, Ls, Rs, Cs},                                               // 10 6.1
    {L, R, C, Lss, Rss, Lrs, Rrs},                                            // 11 7.0
    {L, R, C, Ls, Rs, Lc, Rc},                                                // 12 7.0 SDDS
    {L, R, C, Lss, Rss, Lrs, Rrs, Tsl, Tsr},                                  // 13 7.0.2
    {L, R, C, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs},                        // 14 7.0.4
    {L, R, C, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs, Tsl, Tsr},              // 15 7.0.6
    {L, R, C, Lfe, Lss, Rss, Lrs, Rrs},                                       // 16 7.1
    {L, R, C, Lfe, Ls, Rs, Lc, Rc},                                           // 17 7.1 SDDS
    {L, R, C, Lfe, Lss, Rss, Lrs, Rrs, Tsl, Tsr},                             // 18 7.1.2
    {L, R, C, Lfe, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs},                   // 19 7.1.4
    {L, R, C, Lfe, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs, Tsl, Tsr},         // 20 7.1.6
    {L, R, C, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs, Wl, Wr},                // 21 9.0.4
    {L, R, C, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs, Wl, Wr, Tsl, Tsr},      // 22 9.0.6
    {L, R, C, Lfe, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs, Wl, Wr},           // 23 9.1.4
    {L, R, C, Lfe, Lss, Rss, Tfl, Tfr, Trl, Trr, Lrs, Rrs, Wl, Wr, Tsl, Tsr}, // 24 9.1.6
}};

// The index of the {L, R} row, so it must follow that row if the table is reordered;
// defaultLayoutIds also takes it as the highest id it accepts.
constexpr std::int32_t stereoId = 1;

const std::array<juce::AudioChannelSet, layoutChannels.size()>& layoutSets()
{
    // Initialised once, on the first call, even when several threads arrive together; later calls
    // only read the sets.
    static const auto sets = [] {
        std::array<juce::AudioChannelSet, layoutChannels.size()> built;
        // A set keeps which channels are present, not the order they were added in, so the order
        // within a row has no effect on lookups.
        for (std::size_t id = 0; id < built.size(); ++id)
            for (const Channel channel : layoutChannels[id])
                built[id].addChannel(channel);
        return built;
    }();
    return sets;
}
} // namespace

juce::AudioChannelSet channelSetForLayoutId(std::int32_t id)
{
    const auto& sets = layoutSets();
    // The range is tested before the cast, since -1 would otherwise become a huge index. Id 24
    // gives the last row, 25 and -1 the empty set.
    return id >= 0 && id < static_cast<std::int32_t>(sets.size()) ? sets[static_cast<std::size_t>(id)]
                                                                  : juce::AudioChannelSet();
}

std::int32_t layoutIdForChannelSet(const juce::AudioChannelSet& channels)
{
    const auto& sets = layoutSets();
    // Whole sets are compared, so one channel more or less is no match: L, R, C and Lfe alone fit
    // no row and give -1.
    const auto found = std::find(sets.begin(), sets.end(), channels);
    return found != sets.end() ? static_cast<std::int32_t>(found - sets.begin()) : -1;
}

std::pair<std::int32_t, std::int32_t> defaultLayoutIds()
{
    // The candidates an instance may start with; the one with the most channels wins.
    constexpr std::array<std::pair<std::int32_t, std::int32_t>, 1> candidates{{{stereoId, stereoId}}};
    std::pair<std::int32_t, std::int32_t> best{-1, -1};
    // The total to beat is that of a pair without layouts, so the count table needs an entry for
    // -1 as well as for the candidates' ids.
    std::int32_t bestTotal = channelCountForLayoutId.at(-1) + channelCountForLayoutId.at(-1);
    for (const auto& candidate : candidates)
    {
        const std::int32_t total = channelCountForLayoutId.at(candidate.first) +
                                   channelCountForLayoutId.at(candidate.second);
        // Strictly greater, so the earlier of two equal candidates stays. The limits let ids 0 and
        // 1 through and pass over 2 and above, however many channels those have.
        if (total > bestTotal && candidate.first <= stereoId && candidate.second <= stereoId)
        {
            best = candidate;
            bestTotal = total;
        }
    }
    return best;
}

bool isSupportedBusesLayout(const juce::AudioProcessor::BusesLayout& layout)
{
    // Mono gives id 0, and a missing bus gives the empty set and so -1; either one on either side
    // refuses the layout.
    return layoutIdForChannelSet(layout.getMainInputChannelSet()) == stereoId &&
           layoutIdForChannelSet(layout.getMainOutputChannelSet()) == stereoId;
}
