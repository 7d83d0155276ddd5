#pragma once

// The built LV2 plug-in in a small LV2 host of our own, on the lilv that JUCE's hosting compiles.
// Blocks run exactly when the test runs them and carry only the events it queued: parameter
// values as patch:Set on the event input that takes patch messages, and the transport as
// time:Position, which hosts such as Ardour and jalv send only in the block in which the transport
// changes, on the event inputs the host's way of delivering it picks. The state goes through the
// plug-in's own LV2 state interface. Unlike JUCE's hosting, the host keeps no copy of parameter
// values.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class LilvHost
{
public:
    using Channels = std::vector<std::vector<float>>;
    // What the plug-in's state interface stored: value bytes and type by key.
    struct StateValue
    {
        std::vector<std::uint8_t> bytes;
        std::uint32_t type = 0;
    };
    using State = std::map<std::uint32_t, StateValue>;

    // Which event inputs get the transport. jalv sends it to every input that takes
    // time:Position. Ardour fills an input that also takes MIDI from the MIDI of the track or bus
    // only, so where that carries none (an audio track, a bus) the transport reaches only inputs
    // that take time:Position without MIDI.
    enum class TransportDelivery
    {
        everyInputTakingIt,
        inputsWithoutMidi,
    };

    // Loads the built bundle and activates an instance; fails the test and leaves isLoaded()
    // false when lilv cannot.
    LilvHost(double sampleRate, std::uint32_t maxBlock,
             TransportDelivery delivery = TransportDelivery::everyInputTakingIt);
    ~LilvHost();

    LilvHost(const LilvHost&) = delete;
    LilvHost& operator=(const LilvHost&) = delete;

    bool isLoaded() const;
    // Whether the plug-in's window names the feature among its optional ones in what lilv loads of
    // the bundle by itself, where jalv asks whether the user may resize the window.
    bool windowHasOptionalFeature(const char* feature) const;

    // Queued for the next block, in this order. The plug-in's parameters run from 0 to 1.
    void setParameter(unsigned index, float value);
    void setTransport(bool rolling, std::int64_t frame);
    // The freewheel port: the host renders faster than real time.
    void setFreewheeling(bool on);

    // One block: the two input channels (of equal length, at most the largest block) through
    // the plug-in; returns its two output channels.
    Channels run(const Channels& input);
    // The last value the plug-in reported on its output for each parameter it reported.
    const std::map<unsigned, float>& reported() const;

    State saveState();
    void restoreState(const State& state);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
