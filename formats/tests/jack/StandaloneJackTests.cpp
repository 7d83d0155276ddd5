// The standalone application's audio devices on a JACK server: its device manager, set up as the
// standalone sets it up, offers JACK beside ALSA, finds the server's own ports, and plays through
// them with ports of its own under the product's name. The program runs beside a server of its
// own (with-jack-server); without one it fails.

#include "testing/Deadlines.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace standalone_jack_tests {

namespace
{
constexpr const char* kServerClient = "system";
constexpr const char* kOwnClient = "Tessaphon Studio";
// The plug-in's buses: stereo in, stereo out.
constexpr int kChannels = 2;

// The short names of the ports of one client whose names start with prefix, as the server's own
// port lister prints them ("client:port", one a line).
juce::StringArray serverPorts(const juce::String& client, const juce::String& prefix)
{
    juce::ChildProcess lister;
    if (!lister.start("jack_lsp"))
    {
        ADD_FAILURE() << "jack_lsp did not start";
        return {};
    }
    juce::StringArray ports;
    for (const juce::String& line : juce::StringArray::fromLines(lister.readAllProcessOutput()))
        if (line.startsWith(client + ":" + prefix))
            ports.add(line.fromFirstOccurrenceOf(":", false, false));
    return ports;
}

class CountingCallback : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int outputCount, int samples,
                                          const juce::AudioIODeviceCallbackContext&) override
    {
        for (int c = 0; c < outputCount; ++c)
            juce::FloatVectorOperations::clear(outputs[c], samples);
        blocks.fetch_add(1);
    }
    void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    std::atomic<int> blocks{0};
};

class StandaloneJack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("JACK_DEFAULT_SERVER"), nullptr) << "run through with-jack-server";
        // No saved settings, and the default device chosen, as on the standalone's first start.
        const juce::String error = devices.initialise(kChannels, kChannels, nullptr, true);
        EXPECT_TRUE(error.isEmpty()) << error;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioDeviceManager devices;
};

TEST_F(StandaloneJack, OffersJackBesideAlsaWithTheServersPorts)
{
    juce::StringArray typeNames;
    juce::AudioIODeviceType* jack = nullptr;
    for (juce::AudioIODeviceType* type : devices.getAvailableDeviceTypes())
    {
        typeNames.add(type->getTypeName());
        if (type->getTypeName() == "JACK")
            jack = type;
    }
    EXPECT_TRUE(typeNames.contains("ALSA")) << typeNames.joinIntoString(", ");
    ASSERT_NE(jack, nullptr) << typeNames.joinIntoString(", ");

    jack->scanForDevices();
    EXPECT_TRUE(jack->getDeviceNames(false).contains(kServerClient));
    EXPECT_TRUE(jack->getDeviceNames(true).contains(kServerClient));
}

TEST_F(StandaloneJack, PlaysThroughTheServersPortsUnderTheProductsName)
{
    const juce::StringArray playback = serverPorts(kServerClient, "playback_");
    const juce::StringArray capture = serverPorts(kServerClient, "capture_");
    ASSERT_FALSE(playback.isEmpty());
    ASSERT_FALSE(capture.isEmpty());

    devices.setCurrentAudioDeviceType("JACK", true);
    juce::AudioIODevice* device = devices.getCurrentAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getTypeName(), "JACK");
    EXPECT_EQ(device->getName(), kServerClient);
    EXPECT_EQ(device->getOutputChannelNames(), playback);
    EXPECT_EQ(device->getInputChannelNames(), capture);

    CountingCallback callback;
    devices.addAudioCallback(&callback);
    EXPECT_TRUE(pollUntil([&] { return callback.blocks.load() > 1; })) << "the server runs the device";
    EXPECT_EQ(serverPorts(kOwnClient, "out_"), juce::StringArray("out_1", "out_2"));
    EXPECT_EQ(serverPorts(kOwnClient, "in_"), juce::StringArray("in_1", "in_2"));
    devices.removeAudioCallback(&callback);
}
} // namespace

}  // namespace standalone_jack_tests
