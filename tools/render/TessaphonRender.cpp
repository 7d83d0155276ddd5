// Processes a WAV file, or the built-in demo signal, through the plug-in's processor the way a
// host does, and writes the result as a WAV file.
//
// tessaphon-render --output FILE [--input FILE] [--sample-rate HZ] [--block-size N]
//                  [--state FILE] [--save-state FILE] [name=value ...]
//
// name=value sets a parameter by its short id to a plain value in its unit (amt=120 bg=-3).
// --sample-rate applies to the demo signal; a file keeps its own rate. --block-size takes 1 to
// 65536 frames (512 unless given). --state restores a state saved by --save-state (or by a host)
// before the settings are applied; a file that is no such state ends the run with an error and no
// output, as do an input sample that is not finite and a processor that cannot be prepared.
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebProcessorNames.h"
#include "tools/ZebAudioFiles.h"
#include "tools/ZebDemoSignal.h"
#include "tools/ZebOfflineHost.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
struct Options
{
    juce::File output;
    std::optional<juce::File> input;
    std::optional<juce::File> state;
    std::optional<juce::File> saveState;
    ZebRenderSettings render;
    std::vector<ZebParameterSetting> settings;
};

// Hosts run blocks of a few thousand frames; larger ones only ask the engine for more memory.
constexpr int largestBlockSize = 65536;

// The number of a text of one to seven digits; nothing for any other text.
std::optional<int> wholeNumber(const std::string& text)
{
    const juce::String trimmed(text);
    if (!trimmed.containsOnly("0123456789") || trimmed.isEmpty() || trimmed.length() > 7)
        return std::nullopt;
    return trimmed.getIntValue();
}

int positiveNumber(const std::string& option, const std::string& text)
{
    const std::optional<int> number = wholeNumber(text);
    if (!number || *number < 1)
        throw std::runtime_error(option + " needs a positive whole number, not \"" + text + "\"");
    return *number;
}

int blockSize(const std::string& text)
{
    const std::optional<int> frames = wholeNumber(text);
    if (!frames || *frames < 1 || *frames > largestBlockSize)
        throw std::runtime_error("--block-size takes 1 to " + std::to_string(largestBlockSize) + " frames, not \"" +
                                 text + "\"");
    return *frames;
}

juce::File fileArgument(const std::string& text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(text));
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    bool hasOutput = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error(argument + " needs a value");
            return argv[++i];
        };
        if (argument == "--output")
        {
            options.output = fileArgument(value());
            hasOutput = true;
        }
        else if (argument == "--input")
            options.input = fileArgument(value());
        else if (argument == "--state")
            options.state = fileArgument(value());
        else if (argument == "--save-state")
            options.saveState = fileArgument(value());
        else if (argument == "--sample-rate")
            options.render.sampleRate = positiveNumber(argument, value());
        else if (argument == "--block-size")
            options.render.blockSize = blockSize(value());
        else
            options.settings.push_back(parseParameterSetting(argument));
    }
    if (!hasOutput)
        throw std::runtime_error("--output FILE is required");
    return options;
}

void restoreState(juce::ZebAudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock state;
    if (!file.loadFileAsData(state) || state.isEmpty())
        throw std::runtime_error(file.getFullPathName().toStdString() + ": cannot be read");
    if (!processor.restoreState(state.getData(), static_cast<int>(state.getSize())))
        throw std::runtime_error(file.getFullPathName().toStdString() + ": not a " + processorName().toStdString() +
                                 " state");
}

void saveState(juce::AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    if (!file.getParentDirectory().createDirectory() || !file.replaceWithData(state.getData(), state.getSize()))
        throw std::runtime_error(file.getFullPathName().toStdString() + ": cannot be written");
}

// The input file, or the demo signal, streamed through the processor into the output file.
void run(const Options& options)
{
    ZebRenderSettings render = options.render;
    std::optional<ZebWavReader> file;
    juce::AudioBuffer<float> demo;
    ZebRenderStream stream;
    if (options.input)
    {
        file.emplace(*options.input);
        render.sampleRate = file->sampleRate();
        stream.length = file->length();
        stream.read = [&file](juce::AudioBuffer<float>& block, int start, int n) { file->read(block, 0, start, n); };
    }
    else
    {
        demo = demoSignal(render.sampleRate);
        stream.length = demo.getNumSamples();
        stream.read = readingFrom(demo);
    }

    juce::ZebAudioProcessor processor;
    if (options.state)
        restoreState(processor, *options.state);
    applyParameterSettings(processor, options.settings);
    ZebWavWriter output(options.output, render.sampleRate, 2);
    stream.write = [&output](const juce::AudioBuffer<float>& block, int offset, int n) {
        output.write(block, offset, n);
    };
    renderOfflineStreamed(processor, stream, render);
    output.finish();
    if (options.saveState)
        saveState(processor, *options.saveState);
    std::cout << options.output.getFullPathName() << '\n';
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        const Options options = parseOptions(argc, argv);
        const juce::ScopedJuceInitialiser_GUI juce;
        run(options);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "tessaphon-render: " << error.what() << '\n';
        return 1;
    }
}
