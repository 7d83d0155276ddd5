/*
 * Generates a sine tone whose two channel gains come from one table, which also serves the parsing
 * and listing of the signals' names. The generator looks its gains up when built or switched, and
 * carries its phase from block to block so that the tone has no jumps at their borders.
 */
#include "tools/window/ZebTestSignal.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
struct SignalEntry
{
    const char* name;
    ZebTestSignal signal;
    // The tone's gain on each channel: the equal-power pan law's cos and sin of the source's
    // angle (0 hard left, pi/4 centre, 3 pi/8 halfway right).
    float left;
    float right;
};

// cos and sin of pi/4 alike: the squared gains add up to 1, as they do for panned (0.146 + 0.854).
constexpr float centre = 0.70710678f;
constexpr std::array<SignalEntry, 6> signalTable{{
    {"silence", ZebTestSignal::silence, 0.0f, 0.0f},
    {"sine", ZebTestSignal::sine, 1.0f, 1.0f},
    {"left", ZebTestSignal::leftOnly, 1.0f, 0.0f},
    {"mono", ZebTestSignal::mono, centre, centre},
    {"antiphase", ZebTestSignal::antiphase, centre, -centre},
    {"panned", ZebTestSignal::panned, 0.38268343f, 0.92387953f},
}};

const SignalEntry& entryOf(ZebTestSignal signal)
{
    for (const SignalEntry& entry : signalTable)
        if (entry.signal == signal)
            return entry;
    return signalTable.front();
}
} // namespace

std::optional<ZebTestSignal> parseTestSignal(const std::string& name)
{
    for (const SignalEntry& entry : signalTable)
        if (name == entry.name)
            return entry.signal;
    return std::nullopt;
}

std::string testSignalNames()
{
    std::string names;
    for (const SignalEntry& entry : signalTable)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// The phase advances in radians per sample: at 48000 Hz by about 0.131, which makes 48 samples a
// period.
ZebTestSignalGenerator::ZebTestSignalGenerator(ZebTestSignal signal, double sampleRate)
    : leftGain(entryOf(signal).left), rightGain(entryOf(signal).right),
      phaseStep(2.0 * std::numbers::pi * frequency / sampleRate)
{
}

void ZebTestSignalGenerator::setSignal(ZebTestSignal signal)
{
    leftGain = entryOf(signal).left;
    rightGain = entryOf(signal).right;
}

// The block needs at least two channels. Silence leaves the phase where it stood, so a later tone
// resumes from there.
void ZebTestSignalGenerator::fill(juce::AudioBuffer<float>& block)
{
    // Silence computes no tone: the window's benchmark counts this thread's time too.
    if (leftGain == 0.0f && rightGain == 0.0f)
    {
        block.clear();
        return;
    }
    float* left = block.getWritePointer(0);
    float* right = block.getWritePointer(1);
    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        const auto tone = static_cast<float>(std::sin(phase));
        left[i] = leftGain * tone;
        right[i] = rightGain * tone;
        phase += phaseStep;
        // One subtraction is enough while the step is below a full turn, that is at sample rates
        // above 1000 Hz; the phase stays small and keeps its precision.
        if (phase >= 2.0 * std::numbers::pi)
            phase -= 2.0 * std::numbers::pi;
    }
}
