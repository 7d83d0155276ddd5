// The offline host: parameter settings from the command line, a processor run in host-sized
// blocks with its latency taken off, WAV files and the demo signal.
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebPresetLocations.h"
#include "testing/StandInProcessor.h"
#include "testing/TemporaryFolder.h"
#include "tools/ZebAudioFiles.h"
#include "tools/ZebDemoSignal.h"
#include "tools/ZebOfflineHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace offline_host_tests
{

namespace
{
struct SettingCase
{
    std::string text;
    unsigned index;
    float plain;
};

TEST(ParameterSettings, ShortIdAndPlainValue)
{
    const std::vector<SettingCase> cases = {{"amt=120", 1, 120.0f},
                                            {"bg=-3.5", 3, -3.5f},
                                            {"cr=2", 11, 2.0f},
                                            {"bf= 100 ", 12, 100.0f},
                                            {"power=0", 0, 0.0f}};
    for (const SettingCase& c : cases)
    {
        const ZebParameterSetting setting = parseParameterSetting(c.text);
        EXPECT_EQ(setting.index, c.index) << c.text;
        EXPECT_EQ(setting.plainValue, c.plain) << c.text;
    }
}

TEST(ParameterSettings, ErrorsNameTheProblem)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"amt", "name=value"},         {"xyz=1", "Unknown parameter \"xyz\""}, {"amt=abc", "needs a number"},
        {"amt=", "needs a number"},    {"amt=200", "lies in 0 ... 150"},       {"bf=10", "lies in 20 ... 1000"},
        {"amt=nan", "needs a number"}, {"amt=1e4294967297", "needs a number"}, {"amt=1e999", "needs a number"}};
    for (const auto& [text, expected] : cases)
    {
        try
        {
            parseParameterSetting(text);
            ADD_FAILURE() << text << " was accepted";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

// A stand-in with a stereo input and output.
class StereoStandIn : public StandInProcessor
{
protected:
    StereoStandIn()
        : StandInProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo())
                               .withOutput("Output", juce::AudioChannelSet::stereo()))
    {
    }
};

// Delays its input by a fixed latency that it reports, and records how the host drove it.
class DelayProcessor : public StereoStandIn
{
public:
    explicit DelayProcessor(int delay) : latency(delay) {}

    void prepareToPlay(double sampleRate, int blockSize) override
    {
        preparedRate = sampleRate;
        preparedBlockSize = blockSize;
        line.setSize(2, latency + 1);
        line.clear();
        setLatencySamples(latency);
    }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        blockSizes.push_back(buffer.getNumSamples());
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            for (int channel = 0; channel < 2; ++channel)
            {
                line.setSample(channel, position, buffer.getSample(channel, i));
                buffer.setSample(channel, i, line.getSample(channel, (position + 1) % line.getNumSamples()));
            }
            position = (position + 1) % line.getNumSamples();
        }
    }
    bool isBusesLayoutSupported(const BusesLayout& layout) const override
    {
        return layout.getMainInputChannelSet() == juce::AudioChannelSet::stereo() &&
               layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
    }

    const juce::String getName() const override { return "delay"; }

    const int latency;
    double preparedRate = 0.0;
    int preparedBlockSize = 0;
    std::vector<int> blockSizes;

private:
    juce::AudioBuffer<float> line;
    int position = 0;
};

juce::AudioBuffer<float> ramp(int channels, int length)
{
    juce::AudioBuffer<float> signal(channels, length);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < length; ++i)
            signal.setSample(channel, i, static_cast<float>(i + 1) * (channel == 0 ? 1.0f : -0.5f));
    return signal;
}

TEST(OfflineRender, HostSizedBlocksAndTheLatencyTakenOff)
{
    DelayProcessor processor(100);
    const juce::AudioBuffer<float> input = ramp(2, 1000);
    const juce::AudioBuffer<float> output = renderOffline(processor, input, {44100.0, 256});
    EXPECT_EQ(processor.preparedRate, 44100.0);
    EXPECT_EQ(processor.preparedBlockSize, 256);
    // The empty block after preparation, then 1000 samples and 100 of latency: four full blocks
    // and one of 76.
    EXPECT_EQ(processor.blockSizes, (std::vector<int>{0, 256, 256, 256, 256, 76}));
    ASSERT_EQ(output.getNumChannels(), 2);
    ASSERT_EQ(output.getNumSamples(), 1000);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(output.getSample(channel, i), input.getSample(channel, i)) << channel << " " << i;
}

TEST(OfflineRender, MonoInputIsHeardOnBothSides)
{
    DelayProcessor processor(0);
    const juce::AudioBuffer<float> output = renderOffline(processor, ramp(1, 300), {48000.0, 128});
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_EQ(output.getSample(0, i), static_cast<float>(i + 1));
        ASSERT_EQ(output.getSample(1, i), static_cast<float>(i + 1));
    }
}

TEST(OfflineRender, StreamedABlockAtATimeInOrder)
{
    DelayProcessor processor(100);
    const juce::AudioBuffer<float> input = ramp(2, 1000);
    std::vector<std::pair<int, int>> reads;
    std::vector<std::pair<int, int>> writes;
    std::vector<float> heard;
    ZebRenderStream stream;
    stream.length = 1000;
    stream.read = [&](juce::AudioBuffer<float>& block, std::int64_t start, int n) {
        reads.emplace_back(static_cast<int>(start), n);
        readingFrom(input)(block, start, n);
    };
    stream.write = [&](const juce::AudioBuffer<float>& block, int offset, int n) {
        writes.emplace_back(offset, n);
        for (int i = 0; i < n; ++i)
            heard.push_back(block.getSample(0, offset + i));
    };
    renderOfflineStreamed(processor, stream, {48000.0, 256});
    // Input as far as it goes; the last block's rest and the 100 frames of latency run out in
    // silence, and the first block's first 100 frames are the latency's.
    EXPECT_EQ(reads, (std::vector<std::pair<int, int>>{{0, 256}, {256, 256}, {512, 256}, {768, 232}}));
    EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{100, 156}, {0, 256}, {0, 256}, {0, 256}, {0, 76}}));
    ASSERT_EQ(heard.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(heard[size_t(i)], static_cast<float>(i + 1)) << i;
}

// Reports a latency and leaves the audio as it is, so that a render of billions of frames takes
// moments.
class LatentPassThrough : public StereoStandIn
{
public:
    explicit LatentPassThrough(int delay) : latency(delay) {}

    void prepareToPlay(double, int) override { setLatencySamples(latency); }
    const juce::String getName() const override { return "latent"; }

private:
    const int latency;
};

// A WAV file holds up to 2^32 - 1 frames. Counted in an int, a length a latency's frames short of
// its largest value overflowed with the latency added, and the render wrote nothing.
TEST(OfflineRender, LengthsBeyondAnIntAreRenderedWhole)
{
    for (const std::int64_t length : {std::int64_t{std::numeric_limits<int>::max()} - 100, std::int64_t{3'000'000'000}})
    {
        SCOPED_TRACE(length);
        LatentPassThrough processor(1000);
        std::int64_t readTo = 0;
        bool readInOrder = true;
        std::int64_t written = 0;
        int firstOffset = -1;
        ZebRenderStream stream;
        stream.length = length;
        stream.read = [&](juce::AudioBuffer<float>&, std::int64_t start, int n) {
            readInOrder = readInOrder && start == readTo;
            readTo = start + n;
        };
        stream.write = [&](const juce::AudioBuffer<float>&, int offset, int n) {
            if (firstOffset < 0)
                firstOffset = offset;
            written += n;
        };
        renderOfflineStreamed(processor, stream, {48000.0, 65536});
        EXPECT_TRUE(readInOrder);
        EXPECT_EQ(readTo, length);
        EXPECT_EQ(written, length);
        EXPECT_EQ(firstOffset, 1000);
    }
}

// Our processor goes on without processing when preparation fails, passing its input through: a
// render then would be the dry input, so it ends with the processor's reason before any output.
TEST(OfflineRender, APreparationFailureEndsTheRenderWithTheProcessorsReason)
{
    const juce::File home = newTemporaryFolder("zeb-offline-host");
    {
        juce::ZebAudioProcessor processor({userPresetFileIn(home), home.getChildFile("none.json")});
        const juce::AudioBuffer<float> input = ramp(2, 100);
        int written = 0;
        ZebRenderStream stream;
        stream.length = 100;
        stream.read = readingFrom(input);
        stream.write = [&written](const juce::AudioBuffer<float>&, int, int n) { written += n; };
        // A rate the engine refuses, as a host never gives one; the failure the render must not hide.
        try
        {
            renderOfflineStreamed(processor, stream, {std::numeric_limits<double>::quiet_NaN(), 64});
            ADD_FAILURE() << "rendered";
        }
        catch (const std::runtime_error& error)
        {
            ASSERT_TRUE(processor.getPreparationError().isNotEmpty());
            EXPECT_EQ(std::string(error.what()),
                      "The processor could not be prepared: " + processor.getPreparationError().toStdString());
        }
        EXPECT_EQ(written, 0);
    }
    home.deleteRecursively();
}

class WavFiles : public ::testing::Test
{
protected:
    juce::TemporaryFile temporary{".wav"};
    juce::File file = temporary.getFile();
};

TEST_F(WavFiles, FloatSamplesComeBackExactly)
{
    juce::AudioBuffer<float> samples = ramp(2, 777);
    samples.applyGain(1.0f / 1000.0f);
    writeWavFile(filePath(file), samples, 96000.0);
    const ZebAudioFile read = readWavFile(filePath(file));
    EXPECT_EQ(read.sampleRate, 96000.0);
    ASSERT_EQ(read.samples.getNumChannels(), 2);
    ASSERT_EQ(read.samples.getNumSamples(), 777);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 777; ++i)
            ASSERT_EQ(read.samples.getSample(channel, i), samples.getSample(channel, i));
}

// A RIFF chunk: its id, length and bytes, padded to an even length.
juce::MemoryBlock riffChunk(const char* id, const std::string& bytes)
{
    juce::MemoryBlock chunk(id, 4);
    const auto length = static_cast<std::uint32_t>(bytes.size());
    const char lengthBytes[] = {static_cast<char>(length), static_cast<char>(length >> 8),
                                static_cast<char>(length >> 16), static_cast<char>(length >> 24)};
    chunk.append(lengthBytes, 4);
    chunk.append(bytes.data(), bytes.size());
    if (bytes.size() % 2 != 0)
        chunk.append("", 1);
    return chunk;
}

// Metadata before and after the sound, of kinds JUCE's reader would parse (the XML text one that
// its parser never finishes, a sampler chunk of four billion loops), changes nothing read.
TEST_F(WavFiles, MetadataAroundTheSoundIsNotRead)
{
    const juce::AudioBuffer<float> samples = ramp(2, 300);
    writeWavFile(filePath(file), samples, 48000.0);
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    const std::string bytes(static_cast<const char*>(written.getData()), written.getSize());
    const std::size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);

    juce::MemoryBlock edited(bytes.data(), data);
    const juce::MemoryBlock text = riffChunk("iXML", "<A>x<?y?>\x7f");
    edited.append(text.getData(), text.getSize());
    const std::string loops = std::string(28, '\0') + "\xff\xff\xff\xff" + std::string(4, '\0');
    const juce::MemoryBlock sampler = riffChunk("smpl", loops);
    edited.append(sampler.getData(), sampler.getSize());
    edited.append(bytes.data() + data, bytes.size() - data);
    const juce::MemoryBlock trailing = riffChunk("iXML", "<BWFXML><A>x<?y?>\x7f");
    edited.append(trailing.getData(), trailing.getSize());
    // The RIFF length covers every chunk.
    const auto riffLength = static_cast<std::uint32_t>(edited.getSize() - 8);
    for (int i = 0; i < 4; ++i)
        edited[4 + i] = static_cast<char>(riffLength >> (8 * i));
    ASSERT_TRUE(file.replaceWithData(edited.getData(), edited.getSize()));

    const ZebAudioFile read = readWavFile(filePath(file));
    ASSERT_EQ(read.samples.getNumChannels(), 2);
    ASSERT_EQ(read.samples.getNumSamples(), 300);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(read.samples.getSample(channel, i), samples.getSample(channel, i));
}

TEST_F(WavFiles, UnreadableFilesAreNamed)
{
    const auto expectError = [this](const std::string& expected) {
        try
        {
            readWavFile(filePath(file));
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(file.getFullPathName().toStdString() + ": " + expected),
                      std::string::npos)
                << error.what();
        }
    };
    expectError("cannot be opened");
    ASSERT_TRUE(file.replaceWithText("RIFF and nothing else"));
    expectError("is not a WAV file");
    writeWavFile(filePath(file), ramp(3, 10), 48000.0);
    expectError("has 3 channels");

    // 54 bytes whose data chunk declares 1.25 GiB of samples.
    const juce::File hugeDataChunk = juce::File(ZEB_FUZZ_REGRESSIONS).getChildFile("wav/huge-data-chunk.wav");
    ASSERT_TRUE(hugeDataChunk.copyFileTo(file));
    expectError("declares more samples than it holds");
}

// A WAV file of the format chunk's fields and the data chunk's bytes, with `before` between the
// two; the data chunk declares `declared` bytes (by default those it holds).
struct WavLayout
{
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    // The sub-format's tag and the rest of its identifier when the tag is 0xFFFE.
    std::uint16_t subFormat = 1;
    std::string subFormatRest = std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
    std::string before;
    std::optional<std::uint32_t> declared;
};

WavLayout layoutOf(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    WavLayout layout;
    layout.tag = tag;
    layout.channels = channels;
    layout.rate = rate;
    layout.bits = bits;
    return layout;
}

WavLayout extensibleOf(std::uint16_t subFormat, std::uint16_t bits)
{
    WavLayout layout = layoutOf(0xFFFE, 1, 48000, bits);
    layout.subFormat = subFormat;
    return layout;
}

std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
    return out;
}

// IEEE single-precision samples as a file holds them.
std::string floatBytes(const std::vector<float>& values)
{
    std::string bytes;
    for (const float value : values)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        bytes += littleEndian(bits, 4);
    }
    return bytes;
}

juce::MemoryBlock wavFile(const WavLayout& layout, const std::string& samples)
{
    const std::uint16_t frameBytes = static_cast<std::uint16_t>(layout.channels * layout.bits / 8);
    std::string format = littleEndian(layout.tag, 2) + littleEndian(layout.channels, 2) + littleEndian(layout.rate, 4) +
                         littleEndian(layout.rate * frameBytes, 4) + littleEndian(frameBytes, 2) +
                         littleEndian(layout.bits, 2);
    if (layout.tag == 0xFFFE)
        format += littleEndian(22, 2) + littleEndian(layout.bits, 2) + littleEndian(0, 4) +
                  littleEndian(layout.subFormat, 2) + layout.subFormatRest;
    juce::MemoryBlock body("WAVE", 4);
    const juce::MemoryBlock formatChunk = riffChunk("fmt ", format);
    body.append(formatChunk.getData(), formatChunk.getSize());
    body.append(layout.before.data(), layout.before.size());
    juce::MemoryBlock data = riffChunk("data", samples);
    const std::string declared = littleEndian(layout.declared.value_or(static_cast<std::uint32_t>(samples.size())), 4);
    data.copyFrom(declared.data(), 4, 4);
    body.append(data.getData(), data.getSize());
    return riffChunk("RIFF", std::string(static_cast<const char*>(body.getData()), body.getSize()));
}

// Every sample format the reader takes gives the values its bytes stand for, computed here from
// the formats' definitions: unsigned 8-bit around 128, signed 16, 24 and 32-bit over 2^(bits-1),
// IEEE floats as they are; the extensible format's PCM and float sub-formats alike.
TEST_F(WavFiles, EverySampleFormatTakenDecodesExactly)
{
    struct Case
    {
        const char* name;
        WavLayout layout;
        std::string samples;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"PCM 8", layoutOf(1, 1, 48000, 8), std::string("\x00\x80\xFF\xC0", 4), {-1.0f, 0.0f, 127.0f / 128.0f, 0.5f}},
        {"PCM 16",
         layoutOf(1, 1, 44100, 16),
         littleEndian(0x8000, 2) + littleEndian(0, 2) + littleEndian(0x4000, 2),
         {-1.0f, 0.0f, 0.5f}},
        {"PCM 24", layoutOf(1, 1, 8000, 24), littleEndian(0x800000, 3) + littleEndian(0xC00000, 3), {-1.0f, -0.5f}},
        {"PCM 32",
         layoutOf(1, 1, 384000, 32),
         littleEndian(0x80000000, 4) + littleEndian(0x20000000, 4),
         {-1.0f, 0.25f}},
        {"float 32", layoutOf(3, 1, 96000, 32), floatBytes({0.25f, -1.5f}), {0.25f, -1.5f}},
        {"extensible PCM 16", extensibleOf(1, 16), littleEndian(0xC000, 2), {-0.5f}},
        {"extensible float 32", extensibleOf(3, 32), floatBytes({0.125f}), {0.125f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const juce::MemoryBlock bytes = wavFile(c.layout, c.samples);
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        const ZebAudioFile read = readWavFile(filePath(file));
        EXPECT_EQ(read.sampleRate, static_cast<double>(c.layout.rate));
        ASSERT_EQ(read.samples.getNumSamples(), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(read.samples.getSample(0, static_cast<int>(i)), c.expected[i]) << i;
    }
}

// Files JUCE's reader would decode wrongly (other bit depths, integers tagged as floats), never
// finish (72 bits), divide by a rate (SIGFPE), size memory by (the render tool's engine) or read
// past their end (a data chunk that starts late and declares more than follows it) are refused
// with the reason before a sample is read.
TEST_F(WavFiles, FormatsRatesAndLengthsNotDecodedExactlyAreRefused)
{
    struct Case
    {
        const char* name;
        WavLayout layout;
        std::size_t sampleBytes;
        const char* expected;
    };
    WavLayout otherSubFormat = extensibleOf(1, 16);
    otherSubFormat.subFormatRest = std::string(14, '\x01');
    // 100 bytes declared, 10 held; the metadata before them makes the file longer than 100 bytes.
    WavLayout lateData = layoutOf(1, 1, 48000, 8);
    const juce::MemoryBlock list = riffChunk("LIST", std::string(200, 'x'));
    lateData.before = std::string(static_cast<const char*>(list.getData()), list.getSize());
    lateData.declared = 100;
    const Case cases[] = {
        {"72 bits", layoutOf(1, 1, 48000, 72), 0, "holds 72-bit samples of format 1"},
        {"12 bits", layoutOf(1, 1, 48000, 12), 12, "holds 12-bit samples of format 1"},
        {"float 8 bits", layoutOf(3, 1, 48000, 8), 8, "holds 8-bit samples of format 3"},
        {"float 16 bits", layoutOf(3, 2, 48000, 16), 8, "holds 16-bit samples of format 3"},
        {"float 24 bits", layoutOf(3, 1, 48000, 24), 9, "holds 24-bit samples of format 3"},
        {"ADPCM", layoutOf(2, 1, 48000, 16), 8, "holds 16-bit samples of format 2"},
        {"extensible of another sub-format", otherSubFormat, 8, "holds 16-bit samples of format 0"},
        {"rate 0xFFFFFFFF", layoutOf(1, 1, 0xFFFFFFFF, 16), 8, "has a sample rate of 4294967295 Hz"},
        {"rate 100 MHz", layoutOf(1, 1, 100000000, 16), 8, "has a sample rate of 100000000 Hz"},
        {"rate 0", layoutOf(1, 1, 0, 16), 8, "has a sample rate of 0 Hz"},
        {"rate below 8 kHz", layoutOf(1, 1, 7999, 16), 8, "has a sample rate of 7999 Hz"},
        {"rate above 384 kHz", layoutOf(1, 1, 384001, 16), 8, "has a sample rate of 384001 Hz"},
        {"truncated after late data", lateData, 10, "declares more samples than it holds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const juce::MemoryBlock bytes = wavFile(c.layout, std::string(c.sampleBytes, '\x40'));
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        try
        {
            readWavFile(filePath(file));
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(file.getFullPathName().toStdString() + ": " + c.expected),
                      std::string::npos)
                << error.what();
        }
    }
}

// 3,000,000,000 frames of 8-bit mono samples, more than an int counts, in a sparse file: zero
// bytes, -1 (the samples are unsigned around 128), but for the last frame, 0xC0, which is 0.5.
TEST_F(WavFiles, LengthsBeyondAnIntAreReadToTheirEnd)
{
    constexpr std::uint32_t frames = 3'000'000'000u;
    WavLayout layout = layoutOf(1, 1, 48000, 8);
    layout.declared = frames;
    const juce::MemoryBlock header = wavFile(layout, "");
    ASSERT_TRUE(file.replaceWithData(header.getData(), header.getSize()));
    std::filesystem::resize_file(filePath(file), header.getSize() + frames);
    {
        std::fstream bytes(filePath(file), std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(header.getSize() + frames - 1));
        bytes.put('\xC0');
        ASSERT_TRUE(bytes.good());
    }

    ZebWavReader reader(filePath(file));
    ASSERT_EQ(reader.length(), std::int64_t{frames});
    juce::AudioBuffer<float> block(2, 4);
    reader.read(block, 0, frames - 4, 4);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_EQ(block.getSample(channel, 2), -1.0f);
        EXPECT_EQ(block.getSample(channel, 3), 0.5f);
    }
}

struct Replacement
{
    float value;
    int channel;
    int frame;
};

// One second of a 440 Hz tone at 48 kHz, stereo and interleaved, with samples replaced.
std::string toneWith(const std::vector<Replacement>& replacements)
{
    std::vector<float> samples(2 * 48000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i / 2) / 48000.0));
    for (const Replacement& r : replacements)
        samples[static_cast<std::size_t>(2 * r.frame + r.channel)] = r.value;
    return floatBytes(samples);
}

// NaN or infinity in a float file would stay in the processor's filters and fill the rest of the
// render: the file is refused, naming the channel and frame of the first such sample.
TEST_F(WavFiles, SamplesThatAreNotFiniteAreRefusedWithTheirChannelAndFrame)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        const char* expected;
    };
    // 52 bytes: one frame, NaN on the left, +inf on the right.
    juce::MemoryBlock oneFrame;
    oneFrame.loadFromHexString("524946462c00000057415645666d7420100000000300020080bb000000dc050008002000"
                               "64617461080000000000c07f0000807f");
    const Case cases[] = {
        {"one frame of NaN and infinity", oneFrame, "channel 1 at frame 0 "},
        {"NaN in a tone", wavFile(layoutOf(3, 2, 48000, 32), toneWith({{nan, 0, 1000}})), "channel 1 at frame 1000 "},
        {"-inf on the right at the end", wavFile(layoutOf(3, 2, 48000, 32), toneWith({{-infinity, 1, 47999}})),
         "channel 2 at frame 47999 "},
        {"the right one earlier", wavFile(layoutOf(3, 2, 48000, 32), toneWith({{nan, 0, 1000}, {infinity, 1, 990}})),
         "channel 2 at frame 990 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(file.replaceWithData(c.bytes.getData(), c.bytes.getSize()));
        try
        {
            readWavFile(filePath(file));
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what())
                          .find(file.getFullPathName().toStdString() + ": holds a sample that is not a finite number"),
                      std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// A file shortened while it is read (another program cutting it) would read as silence, or as
// full scale for 8-bit samples, to its end: the read that finds frames gone fails, naming the
// first of them, and the frames before it come as they are.
TEST_F(WavFiles, AFileShortenedWhileItIsReadFailsNamingTheFirstFrameGone)
{
    // 8 MiB of stereo float frames after the writer's 104-byte header: far more than is read ahead.
    constexpr int frames = 1 << 20;
    constexpr int blockSize = 4096;
    constexpr std::uintmax_t header = 104;
    const juce::AudioBuffer<float> samples = ramp(2, frames);
    struct Case
    {
        std::uintmax_t samplesLeft;
        int firstFrameGone;
    };
    // Cut after a whole frame, within one, and within its right channel's sample.
    const Case cases[] = {{8 * 600000, 600000}, {8 * 600000 - 3, 599999}, {8 * 600000 + 5, 600000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.samplesLeft);
        writeWavFile(filePath(file), samples, 48000.0);
        ZebWavReader reader(filePath(file));
        juce::AudioBuffer<float> block(2, blockSize);
        reader.read(block, 0, 0, blockSize);
        std::filesystem::resize_file(filePath(file), header + c.samplesLeft);
        std::int64_t start = blockSize;
        try
        {
            for (; start < frames; start += blockSize)
            {
                reader.read(block, 0, start, blockSize);
                for (int channel = 0; channel < 2; ++channel)
                    ASSERT_EQ(block.getSample(channel, blockSize - 1),
                              samples.getSample(channel, static_cast<int>(start) + blockSize - 1))
                        << start;
            }
            ADD_FAILURE() << "read to its end";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(start, c.firstFrameGone / blockSize * blockSize);
            EXPECT_EQ(std::string(error.what()), file.getFullPathName().toStdString() +
                                                     ": was shortened while it was read: frame " +
                                                     std::to_string(c.firstFrameGone) + " of its " +
                                                     std::to_string(frames) + " is gone (frames count from 0)");
        }
    }
}

// Read a block at a time, the blocks before the sample come as they are; the block that holds it
// fails.
TEST_F(WavFiles, ASampleThatIsNotFiniteFailsTheBlockThatHoldsIt)
{
    const juce::MemoryBlock bytes = wavFile(layoutOf(3, 2, 48000, 32),
                                            toneWith({{std::numeric_limits<float>::quiet_NaN(), 0, 1000}}));
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    ZebWavReader reader(filePath(file));
    juce::AudioBuffer<float> block(2, 512);
    reader.read(block, 0, 0, 512);
    EXPECT_FLOAT_EQ(block.getSample(0, 511), static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * 511 / 48000.0)));
    EXPECT_THROW(reader.read(block, 0, 512, 512), std::runtime_error);
}

TEST_F(WavFiles, NothingReplacesTheFileUntilTheWriterCommits)
{
    const juce::File folder = file.getSiblingFile("unfinished-" + juce::String::toHexString(juce::Random().nextInt()));
    const juce::File target = folder.getChildFile("deeper").getChildFile("out.wav");
    {
        ZebWavWriter writer(filePath(target), 48000.0, 2, 100);
        writer.write(ramp(2, 100), 0, 100);
        writer.finish();
    }
    // A writer given up on, even once its file is whole on disk, leaves neither the file, nor its
    // temporary one, nor the folders made for it.
    EXPECT_FALSE(folder.exists());

    ZebWavWriter writer(filePath(target), 48000.0, 2, 80);
    writer.write(ramp(2, 100), 20, 80);
    writer.finish();
    EXPECT_FALSE(target.exists());
    writer.commit();
    const ZebAudioFile read = readWavFile(filePath(target));
    ASSERT_EQ(read.samples.getNumSamples(), 80);
    EXPECT_EQ(read.samples.getSample(1, 0), -10.5f);
    EXPECT_TRUE(folder.deleteRecursively());
}

std::uint64_t littleEndianAt(const std::string& bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The header a writer of `frames` stereo float frames at 48 kHz writes first, read from a FIFO: a
// writer given up on before any sample has written the header alone.
std::string writtenHeader(std::int64_t frames)
{
    const juce::File folder = newTemporaryFolder("zeb-wav-header");
    const std::filesystem::path fifo = filePath(folder.getChildFile("header.wav"));
    std::string header(200, '\0');
    ssize_t got = -1;
    // Opened without waiting for a writer; the writer then finds its reader at once.
    const int reader = ::mkfifo(fifo.c_str(), 0600) == 0 ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    if (reader >= 0)
    {
        {
            ZebWavWriter writer(fifo, 48000.0, 2, frames);
        }
        got = ::read(reader, header.data(), header.size());
        ::close(reader);
    }
    folder.deleteRecursively();
    header.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return header;
}

// The header comes first and whole, so that a FIFO or device at the output gets it before the
// samples: a stereo float file's RIFF chunk is 96 bytes and 8 a frame long, and where that length
// no longer fits 32 bits the file is RF64 (EBU Tech 3306), the lengths in its ds64 chunk.
TEST(WavHeaders, RiffWhileItsLengthFitsThenRf64)
{
    constexpr std::int64_t largestRiffFrames = (0xFFFFFFFFll - 96) / 8;
    struct Case
    {
        std::int64_t frames;
        bool rf64;
    };
    const Case cases[] = {{0, false},
                          {48000, false},
                          {largestRiffFrames, false},
                          {largestRiffFrames + 1, true},
                          {std::int64_t{3'000'000'000}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames);
        const std::string header = writtenHeader(c.frames);
        ASSERT_EQ(header.size(), 104u);
        const std::uint64_t riffLength = 96 + 8 * static_cast<std::uint64_t>(c.frames);
        const std::uint64_t dataLength = 8 * static_cast<std::uint64_t>(c.frames);
        EXPECT_EQ(header.substr(0, 4), c.rf64 ? "RF64" : "RIFF");
        EXPECT_EQ(littleEndianAt(header, 4, 4), c.rf64 ? 0xFFFFFFFFu : riffLength);
        EXPECT_EQ(header.substr(8, 8), c.rf64 ? "WAVEds64" : "WAVEJUNK");
        const std::size_t format = c.rf64 ? 48 : 72;
        EXPECT_EQ(header.substr(format, 4), "fmt ");
        // The tag: IEEE float, or the extensible format whose sub-format says so.
        EXPECT_EQ(littleEndianAt(header, format + 8, 2), c.rf64 ? 0xFFFEu : 3u);
        EXPECT_EQ(littleEndianAt(header, format + 10, 2), 2u);
        EXPECT_EQ(littleEndianAt(header, format + 12, 4), 48000u);
        EXPECT_EQ(littleEndianAt(header, format + 22, 2), 32u);
        if (c.rf64)
        {
            EXPECT_EQ(littleEndianAt(header, 20, 8), riffLength);
            EXPECT_EQ(littleEndianAt(header, 28, 8), dataLength);
            EXPECT_EQ(littleEndianAt(header, format + 32, 2), 3u);
        }
        EXPECT_EQ(header.substr(96, 4), "data");
        EXPECT_EQ(littleEndianAt(header, 100, 4), c.rf64 ? 0xFFFFFFFFu : dataLength);
    }
}

// The tool reads back its own outputs beyond 4 GiB, which are RF64 files: 2^29 + 2 stereo float
// frames (4 GiB and 16 bytes of samples) in a sparse file, silent but for the last frame.
TEST_F(WavFiles, Rf64FilesAsTheWriterWritesThemAreReadToTheirEnd)
{
    constexpr std::int64_t frames = (std::int64_t{1} << 29) + 2;
    const std::string header = writtenHeader(frames);
    ASSERT_EQ(header.substr(0, 4), "RF64");
    ASSERT_TRUE(file.replaceWithData(header.data(), header.size()));
    const auto lastFrameAt = static_cast<std::streamoff>(header.size()) + 8 * (frames - 1);
    std::filesystem::resize_file(filePath(file), static_cast<std::uintmax_t>(lastFrameAt) + 8);
    {
        std::fstream bytes(filePath(file), std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(lastFrameAt);
        // 0.25 and -0.5, little-endian.
        bytes.write("\x00\x00\x80\x3e\x00\x00\x00\xbf", 8);
        ASSERT_TRUE(bytes.good());
    }

    ZebWavReader reader(filePath(file));
    EXPECT_EQ(reader.sampleRate(), 48000.0);
    ASSERT_EQ(reader.numChannels(), 2);
    ASSERT_EQ(reader.length(), frames);
    juce::AudioBuffer<float> block(2, 4);
    reader.read(block, 0, frames - 4, 4);
    EXPECT_EQ(block.getSample(0, 2), 0.0f);
    EXPECT_EQ(block.getSample(0, 3), 0.25f);
    EXPECT_EQ(block.getSample(1, 3), -0.5f);
}

TEST(DemoSignal, SixSecondsOfStereoWithinFullScaleAndTheSameOnEveryRun)
{
    const juce::AudioBuffer<float> signal = demoSignal(48000.0);
    ASSERT_EQ(signal.getNumChannels(), 2);
    ASSERT_EQ(signal.getNumSamples(), 288000);
    for (int channel = 0; channel < 2; ++channel)
    {
        const float peak = signal.getMagnitude(channel, 0, signal.getNumSamples());
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.25f);
    }
    // The first note is on the left alone; the right carries only the quiet bass.
    EXPECT_GT(signal.getMagnitude(0, 0, 24000), 4.0f * signal.getMagnitude(1, 0, 24000));
    const juce::AudioBuffer<float> again = demoSignal(48000.0);
    for (int i = 0; i < signal.getNumSamples(); i += 997)
        ASSERT_EQ(signal.getSample(1, i), again.getSample(1, i));
}
} // namespace

} // namespace offline_host_tests
