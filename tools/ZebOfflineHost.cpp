/*
 * Drives a JUCE audio processor without a sound device, the way a host would, and turns name=value
 * texts into parameter changes on it. The texts are checked against the product's parameter
 * tables, and the processor's own parameters are then matched by display name. A render prepares
 * the processor, lets its messages settle, and only then reads the latency and pushes the input
 * through block by block. The render in memory is the streamed one with functions that copy from
 * and to buffers. No state is kept here between calls.
 */
#include "tools/ZebOfflineHost.h"

#include "plugin/ZebAudioProcessor.h"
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

// Spaces are trimmed for the parser only; the message quotes the text as it was given, so that
// stray characters can be seen.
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
    // Comes before prepareToPlay, which does not store these values itself: a processor may ask
    // for its sample rate or block size while it prepares.
    processor.setRateAndBufferSizeDetails(settings.sampleRate, settings.blockSize);
    processor.setNonRealtime(true);
    processor.prepareToPlay(settings.sampleRate, settings.blockSize);
    // Our processor goes on without processing when preparation fails, as a host needs; a render
    // would be the dry input.
    if (const auto* ours = dynamic_cast<const juce::ZebAudioProcessor*>(&processor))
    {
        if (ours->getPreparationError().isNotEmpty())
            throw std::runtime_error("The processor could not be prepared: " +
                                     ours->getPreparationError().toStdString());
    }
    // Comes last, so that a latency reported only around a block is known when
    // renderOfflineStreamed reads it.
    runEmptyBlock(processor);
}

void process(juce::AudioProcessor& processor, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    // Code that takes the callback lock to change the processor waits until the block is done.
    const juce::ScopedLock lock(processor.getCallbackLock());
    processor.processBlock(block, midi);
}
} // namespace

void settleMessages()
{
    // Without a message thread there is nothing to run (and JUCE's loop step would spin).
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;
    // With true, the step returns false instead of waiting when the queue is empty, which ends the
    // loop.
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
    // The first equals sign splits the text: "a=1=2" gives the name "a" and leaves "1=2" to the
    // number parser. The name is not trimmed, so a space before the sign makes it unknown.
    const auto equals = text.find('=');
    if (equals == std::string::npos)
        throw std::runtime_error("A parameter setting is name=value, not \"" + text + "\"");
    const std::string name = text.substr(0, equals);
    const ParameterRangeSpec& spec = specNamed(name);
    const float plain = numberOf(name, text.substr(equals + 1));
    // Both ends belong to the range: in 0 to 10, 10 passes and 10.5 is refused.
    // applyParameterSettings does not check the range again.
    if (plain < spec.minimum || plain > spec.maximum)
        throw std::runtime_error("Parameter \"" + name + "\" lies in " + rangeText(spec) + ", not " +
                                 text.substr(equals + 1));
    return {static_cast<unsigned>(spec.index), plain};
}

juce::AudioProcessorParameter& findParameter(juce::AudioProcessor& processor, unsigned index)
{
    const juce::String name = juce::String::fromUTF8(parameterSpecs.at(index).displayName);
    for (auto* parameter : processor.getParameters())
    {
        // The large length limit keeps the name from being shortened, which would make the
        // comparison fail.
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
        // JUCE takes values from 0 to 1 here, so the plain value is converted first. Settings are
        // applied in the order given; of two for the same parameter, the later one stays.
        parameter.setValueNotifyingHost(normalisedValueFromPlain(setting.index, setting.plainValue));
        parameter.endChangeGesture();
    }
}

void renderOfflineStreamed(juce::AudioProcessor& processor, const ZebRenderStream& stream,
                           const ZebRenderSettings& settings)
{
    prepareStereo(processor, settings);
    const int latency = std::max(processor.getLatencySamples(), 0);
    // Counted in 64 bits: a long file's length and the latency overflow an int.
    const std::int64_t total = stream.length + latency;

    juce::AudioBuffer<float> block(2, settings.blockSize);
    // With 1000 input frames, a latency of 100 and blocks of 512, total is 1100 and the blocks
    // hold 512, 512 and 76 frames. They take 512, 488 and 0 frames of input and give 412, 512 and
    // 76 frames of output, 1000 again.
    for (std::int64_t start = 0; start < total; start += settings.blockSize)
    {
        const auto size = static_cast<int>(std::min<std::int64_t>(settings.blockSize, total - start));
        // The last argument keeps the allocation, so a shorter last block only changes the size
        // the processor sees.
        block.setSize(2, size, false, false, true);
        const auto heard = static_cast<int>(std::clamp<std::int64_t>(stream.length - start, 0, size));
        if (heard > 0)
            stream.read(block, start, heard);
        // The block still holds the previous output; without clearing the part past the input,
        // that would be fed back in as sound.
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::clear(block.getWritePointer(channel, heard), size - heard);
        process(processor, block);
        // The first `latency` frames come before the input's first one.
        const auto kept = static_cast<int>(std::clamp<std::int64_t>(latency - start, 0, size));
        // Here `kept` counts the frames held back. A latency of 700 with blocks of 512 holds back
        // the whole first block, then 700 - 512 = 188 frames of the second, then none.
        if (kept < size)
            stream.write(block, kept, size - kept);
    }
    processor.releaseResources();
}

std::function<void(juce::AudioBuffer<float>& block, std::int64_t start, int n)>
readingFrom(const juce::AudioBuffer<float>& input)
{
    // For a mono input, channel 1 reads min(1, 0) = 0, so both sides get the same samples.
    return [&input](juce::AudioBuffer<float>& block, std::int64_t start, int n) {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, input, std::min(channel, input.getNumChannels() - 1), static_cast<int>(start),
                           n);
    };
}

juce::AudioBuffer<float> renderOffline(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                       const ZebRenderSettings& settings)
{
    juce::AudioBuffer<float> output(2, input.getNumSamples());
    int written = 0;
    ZebRenderStream stream;
    stream.length = input.getNumSamples();
    stream.read = readingFrom(input);
    // Blocks arrive in order, and `written` is where the next one goes. The streamed render writes
    // as many frames as it reads, so the output is filled exactly.
    stream.write = [&output, &written](const juce::AudioBuffer<float>& block, int offset, int n) {
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom(channel, written, block, channel, offset, n);
        written += n;
    };
    renderOfflineStreamed(processor, stream, settings);
    return output;
}
