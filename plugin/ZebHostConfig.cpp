/*
 * Gathers what the host's processor reports into the configuration the unit is built from, and
 * compares two such configurations. Only the main input and output buses are read: their channel
 * sets give the counts, the layout ids and, for the input, a list of channel codes. The comparison
 * tells prepareToPlay whether it can reset and keep the unit it has.
 */
#include "plugin/ZebHostConfig.h"

#include "plugin/ZebChannelLayouts.h"

#include <array>
#include <utility>

namespace
{
// JUCE's types above 23 whose codes differ from their numbers.
constexpr std::array<std::pair<int, int>, 6> movedChannelCodes{{
    {24, 26},
    {25, 28},
    {26, 29},
    {27, 27},
    {28, 24},
    {29, 25},
}};

constexpr int lastPlainChannelCode = 23;
constexpr int reservedAuxLayout = -1;

const juce::AudioProcessor::Bus* mainBus(const juce::AudioProcessor& processor, bool isInput)
{
    // The count is checked first, so a side without buses gives null, which mainLayout turns into
    // the empty set: 0 channels and layout id -1.
    return processor.getBusCount(isInput) > 0 ? processor.getBus(isInput, 0) : nullptr;
}

juce::AudioChannelSet mainLayout(const juce::AudioProcessor& processor, bool isInput)
{
    const juce::AudioProcessor::Bus* bus = mainBus(processor, isInput);
    return bus != nullptr ? bus->getCurrentLayout() : juce::AudioChannelSet();
}

int wrapperCode(juce::AudioProcessor::WrapperType type)
{
    const int code = static_cast<int>(type);
    return code >= 1 && code <= 8 ? code : 0;
}
} // namespace

int inputChannelCode(juce::AudioChannelSet::ChannelType type)
{
    const int number = static_cast<int>(type);
    if (number >= 1 && number <= lastPlainChannelCode)
        return number;
    // Types 24 to 29 go through the table: 24 becomes 26 and 28 becomes 24. A type beyond it, such
    // as 30, falls through to 0.
    for (const auto& [from, to] : movedChannelCodes)
    {
        if (from == number)
            return to;
    }
    return 0;
}

KRNAbstractDSP::HostConfig hostConfigFor(const juce::AudioProcessor& processor, double sampleRate, int maximumBlockSize)
{
    const juce::AudioChannelSet input = mainLayout(processor, true);
    const juce::AudioChannelSet output = mainLayout(processor, false);
    KRNAbstractDSP::HostConfig config;
    config.maxBlockSize = maximumBlockSize;
    config.sampleRate = sampleRate;
    config.numInputChannels = input.size();
    config.numOutputChannels = output.size();
    config.numAuxChannels = 0;
    config.inputLayoutIndex = layoutIdForChannelSet(input);
    config.outputLayoutIndex = layoutIdForChannelSet(output);
    config.auxLayoutIndex = reservedAuxLayout;
    // One code per channel, in the set's own order; an unknown type still adds its 0, so the list
    // stays as long as numInputChannels.
    for (const juce::AudioChannelSet::ChannelType type : input.getChannelTypes())
        config.inputChannelTypes.push_back(inputChannelCode(type));
    config.wrapperType = wrapperCode(processor.wrapperType);
    return config;
}

bool sameHostConfig(const KRNAbstractDSP::HostConfig& a, const KRNAbstractDSP::HostConfig& b)
{
    // A field left out here would let prepareToPlay keep a unit built for another value of it.
    return a.maxBlockSize == b.maxBlockSize && a.sampleRate == b.sampleRate &&
           a.numInputChannels == b.numInputChannels && a.numOutputChannels == b.numOutputChannels &&
           a.numAuxChannels == b.numAuxChannels && a.inputLayoutIndex == b.inputLayoutIndex &&
           a.outputLayoutIndex == b.outputLayoutIndex && a.auxLayoutIndex == b.auxLayoutIndex &&
           a.inputChannelTypes == b.inputChannelTypes && a.wrapperType == b.wrapperType;
}
