/*
 * Turns the host's position into the transport values handed to the engine, first for a whole
 * block and then for the sub-blocks cut from it. Values the host omits stay invalid, so each later
 * step tests before it computes.
 */
#include "plugin/ZebHostData.h"

#include <algorithm>
#include <array>

namespace
{
// Codes by base rate: [pulled down][drop frame].
struct FrameRateRow
{
    int baseRate;
    std::array<std::array<int, 2>, 2> codes;
};

constexpr std::array<FrameRateRow, 9> frameRateRows{{
    {24, {{{2, 2}, {1, 1}}}},
    {25, {{{3, 3}, {3, 3}}}},
    {30, {{{6, 7}, {4, 5}}}},
    {48, {{{9, 9}, {8, 8}}}},
    {50, {{{10, 10}, {10, 10}}}},
    {60, {{{13, 14}, {11, 12}}}},
    {100, {{{15, 15}, {15, 15}}}},
    {120, {{{18, 19}, {16, 17}}}},
    // Every other rate.
    {0, {{{0, 0}, {0, 0}}}},
}};
} // namespace

int frameRateCode(const juce::AudioPlayHead::FrameRate& rate)
{
    // The search stops short of the last row, so an unmatched rate lands on that row and gets 0,
    // and the result can always be dereferenced.
    const auto row = std::find_if(frameRateRows.begin(), frameRateRows.end() - 1, [&](const FrameRateRow& candidate) {
        return candidate.baseRate == rate.getBaseRate();
    });
    // Base rate 30, pulled down and with drop frames, reads codes[1][1], which is 5.
    return row->codes[rate.isPullDown() ? 1 : 0][rate.isDrop() ? 1 : 0];
}

ZebHostData hostDataFromPosition(const juce::AudioPlayHead::PositionInfo& position)
{
    ZebHostData data;
    data.isPlaying = position.getIsPlaying();
    if (const auto rate = position.getFrameRate())
        data.frameRate = frameRateCode(*rate);
    if (const auto seconds = position.getTimeInSeconds())
        data.timeInSeconds = *seconds;
    const auto ppq = position.getPpqPosition();
    const auto bpm = position.getBpm();
    if (ppq && bpm)
    {
        data.ppqPosition = *ppq;
        data.tempo = *bpm;
    }
    return data;
}

ZebHostData hostDataForSubBlock(const ZebHostData& block, std::int64_t offset, double sampleRate)
{
    if (offset <= 0)
        return block;
    const double elapsed = static_cast<double>(offset) / sampleRate;
    ZebHostData data;
    if (block.timeInSeconds.isValid())
        data.timeInSeconds = block.timeInSeconds.value() + elapsed;
    if (block.hasPositionAndTempo())
    {
        // Tempo is per minute, hence the 60: 24000 samples at 48000 Hz are 0.5 s, which at 120
        // beats per minute adds 1 quarter note.
        data.ppqPosition = block.ppqPosition.value() + elapsed * block.tempo.value() / 60.0;
        data.tempo = block.tempo;
    }
    return data;
}
