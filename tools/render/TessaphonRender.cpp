// Processes a WAV file, or the built-in demo signal, through the plug-in's processor the way a
// host does, and writes the result as a WAV file. The usage text below says what it promises.
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebProcessorNames.h"
#include "tools/ZebAudioFiles.h"
#include "tools/ZebDemoSignal.h"
#include "tools/ZebFiles.h"
#include "tools/ZebInterruption.h"
#include "tools/ZebOfflineHost.h"
#include "tools/ZebOutputFile.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr const char* usage =
    R"(Usage: tessaphon-render --output FILE [--input FILE] [--sample-rate HZ] [--block-size N]
                        [--state FILE] [--save-state FILE] [name=value ...]

Processes a WAV file, or a six-second stereo demo signal, through Tessaphon Studio's processor
as a host does, and writes the result as a 32-bit float stereo WAV file lined up with the input.

  --output FILE      the WAV file written; its path is printed. A file there is replaced only
                     once the new one is complete; a device or FIFO (/dev/stdout, a named pipe)
                     is written through; symbolic links are followed; a folder is refused;
                     folders missing on the way are made.
  --input FILE       a mono or stereo WAV file (RIFF or RF64, a regular file) of 8, 16, 24 or
                     32-bit PCM or 32-bit float at 8000 to 384000 Hz; without it, the demo signal.
  --sample-rate HZ   the demo signal's rate, 8000 to 384000 (48000); a file keeps its own.
  --block-size N     frames per block, 1 to 65536 (512).
  --state FILE       a state saved by --save-state or by a host (a regular file of at most
                     4194304 bytes), restored before the settings.
  --save-state FILE  where the processor's state is saved after the render, as --output is.
  name=value         sets a parameter by its short id to a plain value in its unit
                     (amt=120 bg=-3); given after the state.
  --help             this text.

Without --state the settings start from the user's favourite preset (a favourite chosen in the
plug-in, kept in ~/Music/Kernwald/KrnUserPresets.json), not from fixed defaults; the run names
what it starts from. No file written may be a file read or the other file written (but
--save-state may update the --state read): a run naming one file twice (through links, "..",
bind mounts, folders still to be made) is refused. A sample that is not a finite number, in the
input or in the output, ends the run with its channel and frame; an input shortened during the
run ends it naming the first frame gone. Neither file written replaces an earlier one before
both are complete on disk. A run that fails exits with 1 and the reason; neither it nor a run
ended by a signal leaves a temporary file or a folder it made.
)";

// Hosts run blocks of a few thousand frames; larger ones only ask the engine for more memory.
constexpr int largestBlockSize = 65536;
// Some four thousand times a state's size (about 1 kB, growing only with its MIDI map).
constexpr std::size_t largestState = std::size_t{4} << 20;

struct Options
{
    std::optional<fs::path> output;
    std::optional<fs::path> input;
    std::optional<fs::path> state;
    std::optional<fs::path> saveState;
    ZebRenderSettings render;
    std::vector<ZebParameterSetting> settings;
    bool help = false;
};

// The number of a text of one to seven digits within [lowest, highest]; fails naming the range.
int numberIn(const std::string& text, int lowest, int highest, const std::string& range)
{
    const juce::String trimmed(text);
    const int number = trimmed.getIntValue();
    if (!trimmed.containsOnly("0123456789") || trimmed.isEmpty() || trimmed.length() > 7 || number < lowest ||
        number > highest)
        throw std::runtime_error(range + ", not \"" + text + "\"");
    return number;
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Paths are taken as the bytes given: a name need not be UTF-8.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error(argument + " needs a value");
            return argv[++i];
        };
        const auto path = [&]() -> fs::path {
            const std::string name = value();
            if (name.empty())
                throw std::runtime_error(argument + " needs a file, not an empty name");
            return name;
        };
        if (argument == "--help")
            options.help = true;
        else if (argument == "--output")
            options.output = path();
        else if (argument == "--input")
            options.input = path();
        else if (argument == "--state")
            options.state = path();
        else if (argument == "--save-state")
            options.saveState = path();
        else if (argument == "--sample-rate")
            options.render.sampleRate = numberIn(value(), static_cast<int>(lowestWavSampleRate),
                                                 static_cast<int>(highestWavSampleRate),
                                                 "--sample-rate takes " + std::to_string(lowestWavSampleRate) + " to " +
                                                     std::to_string(highestWavSampleRate) + " Hz");
        else if (argument == "--block-size")
            options.render.blockSize = numberIn(value(), 1, largestBlockSize,
                                                "--block-size takes 1 to " + std::to_string(largestBlockSize) +
                                                    " frames");
        else
            options.settings.push_back(parseParameterSetting(argument));
    }
    if (!options.output && !options.help)
        throw std::runtime_error("--output FILE is required (--help tells more)");
    return options;
}

// A file written must be none of the files read, nor the other file written; --save-state may
// name the state it was restored from, which is read whole before anything is written.
void refuseOneFileTwice(const Options& options)
{
    struct Named
    {
        const char* option;
        const std::optional<fs::path>& path;
    };
    const Named output{"--output", options.output};
    const Named input{"--input", options.input};
    const Named state{"--state", options.state};
    const Named saveState{"--save-state", options.saveState};
    const std::pair<Named, Named> pairs[] = {{output, input}, {output, state}, {saveState, input}, {saveState, output}};
    for (const auto& [written, other] : pairs)
    {
        if (written.path && other.path && sameFile(*written.path, *other.path))
            throw std::runtime_error(std::string(written.option) + " " + shownPath(*written.path) +
                                     " is the same file as " + other.option + " " + shownPath(*other.path) +
                                     "; nothing is written");
    }
}

void restoreState(juce::ZebAudioProcessor& processor, const fs::path& file)
{
    const std::vector<char> state = readSmallFile(file, largestState, "a state");
    if (state.empty())
        throw fileError(file, "is empty; a " + processorName().toStdString() + " state is not");
    if (!processor.restoreState(state.data(), static_cast<int>(state.size())))
        throw fileError(file, "not a " + processorName().toStdString() + " state");
}

// The settings before the name=value ones: the state restored, else the favourite preset.
std::string startingPoint(const juce::ZebAudioProcessor& processor, const Options& options)
{
    if (options.state)
        return "the state " + shownPath(*options.state);
    const ZebPresetController& presets = *processor.presetController;
    if (presets.favoriteIndex >= presets.presets.size())
        return "the parameters' defaults: there is no favourite preset";
    const PresetRecord& favourite = presets.presets[presets.favoriteIndex];
    return "the favourite preset \"" + favourite.name.toStdString() + "\" (" +
           (favourite.kind == userPresetKind ? "a user preset" : "a factory preset") + ")";
}

// The input file, or the demo signal, streamed through the processor into the output file.
void run(const Options& options)
{
    refuseOneFileTwice(options);
    ZebRenderSettings render = options.render;
    std::optional<ZebWavReader> file;
    juce::AudioBuffer<float> demo;
    ZebRenderStream stream;
    if (options.input)
    {
        file.emplace(*options.input);
        render.sampleRate = file->sampleRate();
        stream.length = file->length();
        stream.read = [&file](juce::AudioBuffer<float>& block, std::int64_t start, int n) {
            file->read(block, 0, start, n);
        };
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
    std::cerr << "tessaphon-render: starting from " << startingPoint(processor, options) << '\n';
    applyParameterSettings(processor, options.settings);
    // Both files are opened before the render, so that one that cannot be written is told at once.
    ZebWavWriter output(*options.output, render.sampleRate, 2, stream.length);
    std::optional<ZebOutputFile> savedState;
    if (options.saveState)
        savedState.emplace(*options.saveState);
    stream.write = [&output](const juce::AudioBuffer<float>& block, int offset, int n) {
        output.write(block, offset, n);
    };
    renderOfflineStreamed(processor, stream, render);
    output.finish();
    if (savedState)
    {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        savedState->write(state.getData(), state.getSize());
        savedState->sync();
    }
    // Nothing is replaced before both files are whole on disk.
    output.commit();
    if (savedState)
        savedState->commit();
    // Written to our own standard output, the path would follow the samples.
    if (!sameFile(*options.output, "/proc/self/fd/1"))
        std::cout << shownPath(*options.output) << '\n';
}

// A standard descriptor left closed would be the first file opened, and messages meant for
// standard error would go into it: each is open, on /dev/null if need be, before anything else.
bool openStandardDescriptors()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
    {
        if (::fcntl(descriptor, F_GETFD) < 0 && ::open("/dev/null", O_RDWR) != descriptor)
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (!openStandardDescriptors())
        return 1;
    try
    {
        const Options options = parseOptions(argc, argv);
        if (options.help)
        {
            std::cout << usage;
            return 0;
        }
        // A reader gone from a FIFO or pipe written, or a limit on file sizes reached, is reported
        // as a failed write (EPIPE, EFBIG), not a silent end.
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);
        const juce::ScopedJuceInitialiser_GUI juce;
        removeTemporaryFilesWhenInterrupted();
        run(options);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "tessaphon-render: " << error.what() << '\n';
        return 1;
    }
}
