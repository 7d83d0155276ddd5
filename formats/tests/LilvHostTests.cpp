// The built LV2 plug-in in our own lilv host, which sends the transport and parameter values only
// in the block in which they change, as Ardour and jalv do.
#include "formats/tests/LilvHost.h"

#include "product/ParameterRangeSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace lilv_host_tests
{

namespace
{
constexpr double kRate = 48000.0;
constexpr std::uint32_t kBlock = 256;
// 1 kHz: a whole number of cycles in kCycle samples.
constexpr std::size_t kCycle = 48;

// The same 1 kHz tone on both channels, from sample first on.
LilvHost::Channels tone(std::size_t first, std::size_t n)
{
    std::vector<float> wave(n);
    for (std::size_t i = 0; i < n; ++i)
        wave[i] = float(0.5 * std::sin(2.0 * std::numbers::pi * double(first + i) / double(kCycle)));
    return {wave, wave};
}

// Runs blocks of the tone until `blocks` have run; appends the left output to `heard`.
void play(LilvHost& host, std::size_t& sample, std::size_t blocks, std::vector<float>& heard)
{
    for (std::size_t b = 0; b < blocks; ++b, sample += kBlock)
    {
        const LilvHost::Channels output = host.run(tone(sample, kBlock));
        heard.insert(heard.end(), output[0].begin(), output[0].end());
    }
}

// The level of one cycle of the tone from start on.
double cycleLevel(const std::vector<float>& x, std::size_t start)
{
    double sum = 0.0;
    for (std::size_t i = start; i < start + kCycle; ++i)
        sum += double(x[i]) * double(x[i]);
    return std::sqrt(sum / double(kCycle));
}
} // namespace

// The output's level, relative to the level before, at moments after a start of playback: a fade
// in from silence over the 250 ms of the default "Soft Start Time".
struct FadeMoment
{
    double ms;
    double lowest;
    double highest;
};
constexpr FadeMoment kFadeIn[] = {
    {0.0, 0.0, 0.05},
    {125.0, 0.2, 0.8},
    {270.0, 0.99, 1.01},
    {370.0, 0.99, 1.01},
};

// The host tells the plug-in that the transport stands, runs blocks, and then that it rolls, in
// one block only, as Ardour and jalv do; it stops and starts again. Each start fades the output
// in, as under VST3, whose hosts send the transport with every block: whether the host sends the
// transport on every event input that takes it or, as Ardour on a track or bus without MIDI, only
// on those that take no MIDI.
TEST(LilvHostedLV2, EveryStartOfTheTransportFadesTheOutputIn)
{
    using Delivery = LilvHost::TransportDelivery;
    for (const Delivery delivery : {Delivery::everyInputTakingIt, Delivery::inputsWithoutMidi})
    {
        SCOPED_TRACE(delivery == Delivery::everyInputTakingIt ? "every input taking it" : "inputs without MIDI");
        LilvHost host(kRate, kBlock, delivery);
        ASSERT_TRUE(host.isLoaded());
        std::size_t sample = 0;
        std::vector<float> stopped;
        host.setTransport(false, 0);
        play(host, sample, 40, stopped);
        const double steady = cycleLevel(stopped, stopped.size() - kCycle);
        ASSERT_GT(steady, 0.1);

        for (int start = 1; start <= 2; ++start)
        {
            SCOPED_TRACE("start " + std::to_string(start));
            host.setTransport(true, std::int64_t(sample));
            std::vector<float> rolling;
            play(host, sample, 80, rolling);
            for (const FadeMoment& moment : kFadeIn)
            {
                const double level = cycleLevel(rolling, std::size_t(moment.ms * kRate / 1000.0)) / steady;
                EXPECT_GE(level, moment.lowest) << moment.ms << " ms after the start";
                EXPECT_LE(level, moment.highest) << moment.ms << " ms after the start";
            }
            host.setTransport(false, std::int64_t(sample));
            play(host, sample, 20, stopped);
        }
    }
}

// What a state restore leaves, when it comes right after a block that set every parameter to
// another value, with no block between: the restored values, from the first block after it on,
// and that is what the plug-in reports to the host.
TEST(LilvHostedLV2, AStateRestoredRightAfterNewValuesHoldsInTheNextBlocks)
{
    LilvHost host(kRate, kBlock);
    ASSERT_TRUE(host.isLoaded());
    std::size_t sample = 0;
    std::vector<float> heard;
    play(host, sample, 2, heard);
    // Each parameter at one end of its range in the state and at the other end afterwards: the
    // ends are values of every kind of parameter, switches and choices included.
    for (unsigned index = 0; index < parameterCount; ++index)
        host.setParameter(index, 0.0f);
    play(host, sample, 2, heard);
    const LilvHost::State state = host.saveState();

    for (unsigned index = 0; index < parameterCount; ++index)
        host.setParameter(index, 1.0f);
    play(host, sample, 1, heard);
    host.restoreState(state);
    play(host, sample, 3, heard);

    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const auto reported = host.reported().find(index);
        ASSERT_NE(reported, host.reported().end()) << "parameter " << index;
        EXPECT_EQ(reported->second, 0.0f) << "parameter " << index;
    }
    const LilvHost::State after = host.saveState();
    EXPECT_EQ(after.size(), state.size());
    for (const auto& [key, value] : state)
        EXPECT_EQ(after.at(key).bytes, value.bytes) << "state key " << key;
}

// A host makes its window one the user may resize unless the plug-in's window says otherwise, and
// GTK never shrinks such a window when the plug-in's window gets smaller. jalv asks lilv, which
// does not read the window's own file, ui.ttl: the manifest must say it.
TEST(LilvHostedLV2, HostsLearnThatTheUserDoesNotResizeTheWindow)
{
    LilvHost host(kRate, kBlock);
    ASSERT_TRUE(host.isLoaded());
    EXPECT_TRUE(host.windowHasOptionalFeature("http://lv2plug.in/ns/extensions/ui#noUserResize"));
}

} // namespace lilv_host_tests
