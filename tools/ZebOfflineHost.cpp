#include "tools/ZebOfflineHost.h"

#include "plugin/ZebNumberText.h"
#include "product/ParameterMapping.h"
#include "product/ParameterRangeSpec.h"
#include "product/ParameterSpec.h"

#include <algorithm>
#include <stdexcept>

namespace juce
{
// JUCE's own step of the message loop (juce_events), for hosts that drive the loop themselves.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
std::string rangeText(const ParameterRangeSpec& spec)
{
    return juce::String(spec.minimum).toStdString() + " ... " + juce::String(spec.maximum).toStdString();
}

std::string knownNames()
{
    std::string names;
    for (const ParameterRangeSpec& spec : parameterRangeSpecs)
        names += (names.empty() ? "" : ", ") + std::string(spec.shortId);
    return names;
}

const ParameterRangeSpec& specNamed(const std::string& name)
{
    for (const ParameterRangeSpec& spec : parameterRangeSpecs)
    {
        if (name == spec.shortId)
            return spec;
    }
    throw std::runtime_error("Unknown parameter \"" + name + "\"; the parameters are " + knownNames());
}

float numberOf(const std::string& name, const std::string& text)
{
    const auto number = parseDecimalNumber(juce::String(text).trim().toStdString());
    if (!number)
        throw std::runtime_error("Parameter \"" + name + "\" needs a number, not \"" + text + "\"");
    return static_cast<float>(*number);
}

void prepareStereo(juce::AudioProcessor& processor, const ZebRenderSettings& settings)
{
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add(juce::AudioChannelSet::stereo());
    stereo.outputBuses.add(juce::AudioChannelSet::stereo());
    if (!processor.setBusesLayout(stereo))
        throw std::runtime_error("The processor refuses stereo in and stereo out");
    processor.setRateAndBufferSizeDetails(settings.sampleRate, settings.blockSize);
    processor.setNonRealtime(true);
    processor.prepareToPlay(settings.sampleRate, settings.blockSize);
    runEmptyBlock(processor);
}

void process(juce::AudioProcessor& processor, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    const juce::ScopedLock lock(processor.getCallbackLock());
    processor.processBlock(block, midi);
}
} // namespace

void settleMessages()
{
    // Without a message thread there is nothing to run (and JUCE's loop step would spin).
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

void runEmptyBlock(juce::AudioProcessor& processor)
{
    juce::AudioBuffer<float> empty(2, 0);
    process(processor, empty);
    settleMessages();
}

ZebParameterSetting parseParameterSetting(const std::string& text)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos)
        throw std::runtime_error("A parameter setting is name=value, not \"" + text + "\"");
    const std::string name = text.substr(0, equals);
    const ParameterRangeSpec& spec = specNamed(name);
    const float plain = numberOf(name, text.substr(equals + 1));
    if (plain < spec.minimum || plain > spec.maximum)
        throw std::runtime_error("Parameter \"" + name + "\" lies in " + rangeText(spec) + ", not " + text.substr(equals + 1));
    return {static_cast<unsigned>(spec.index), plain};
}

juce::AudioProcessorParameter& findParameter(juce::AudioProcessor& processor, unsigned index)
{
    const juce::String name = juce::String::fromUTF8(parameterSpecs.at(index).displayName);
    for (auto* parameter : processor.getParameters())
    {
        if (parameter->getName(1024) == name)
            return *parameter;
    }
    throw std::runtime_error("The processor has no parameter \"" + name.toStdString() + "\"");
}

void applyParameterSettings(juce::AudioProcessor& processor, const std::vector<ZebParameterSetting>& settings)
{
    for (const ZebParameterSetting& setting : settings)
    {
        juce::AudioProcessorParameter& parameter = findParameter(processor, setting.index);
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost(normalisedValueFromPlain(setting.index, setting.plainValue));
        parameter.endChangeGesture();
    }
}

juce::AudioBuffer<float> renderOffline(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                       const ZebRenderSettings& settings)
{
    prepareStereo(processor, settings);
    const int latency = std::max(processor.getLatencySamples(), 0);
    const int length = input.getNumSamples();
    const int total = length + latency;

    juce::AudioBuffer<float> output(2, total);
    output.clear();
    for (int channel = 0; channel < 2; ++channel)
        output.copyFrom(channel, 0, input, std::min(channel, input.getNumChannels() - 1), 0, length);

    juce::AudioBuffer<float> block(2, settings.blockSize);
    for (int start = 0; start < total; start += settings.blockSize)
    {
        const int size = std::min(settings.blockSize, total - start);
        block.setSize(2, size, false, false, true);
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, output, channel, start, size);
        process(processor, block);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom(channel, start, block, channel, 0, size);
    }
    processor.releaseResources();

    juce::AudioBuffer<float> aligned(2, length);
    for (int channel = 0; channel < 2; ++channel)
        aligned.copyFrom(channel, 0, output, channel, latency, length);
    return aligned;
}
