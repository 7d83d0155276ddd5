#include "tools/ZebDemoSignal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double seconds = 6.0;
constexpr double pi = 3.14159265358979323846;

// One plucked note: a few decaying harmonics from its start time on.
struct Note
{
    double start;     // seconds
    double frequency; // Hz
    float left;       // gain to each side
    float right;
};

// A phrase that moves between the sides: left, right, centre, then both sides answering.
constexpr std::array<Note, 12> notes = {{
    {0.00, 220.00, 0.5f, 0.0f},
    {0.50, 277.18, 0.5f, 0.0f},
    {1.00, 329.63, 0.0f, 0.5f},
    {1.50, 440.00, 0.0f, 0.5f},
    {2.00, 392.00, 0.35f, 0.35f},
    {2.50, 329.63, 0.35f, 0.35f},
    {3.00, 293.66, 0.5f, 0.0f},
    {3.25, 369.99, 0.0f, 0.5f},
    {3.50, 440.00, 0.5f, 0.0f},
    {3.75, 587.33, 0.0f, 0.5f},
    {4.00, 220.00, 0.35f, 0.35f},
    {4.50, 164.81, 0.35f, 0.35f},
}};

double pluck(const Note& note, double time)
{
    const double t = time - note.start;
    if (t < 0.0)
        return 0.0;
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= 4; ++harmonic)
        sum += std::sin(2.0 * pi * note.frequency * harmonic * t) / harmonic * std::exp(-t * (3.0 + harmonic));
    // A 2 ms attack keeps the onset free of clicks.
    return sum * std::min(t / 0.002, 1.0) * 0.5;
}

// A bass note in the centre, faded in and out over the whole signal.
double bass(double time)
{
    const double envelope = std::sin(pi * time / seconds);
    return 0.15 * envelope * envelope * std::sin(2.0 * pi * 55.0 * time);
}
} // namespace

juce::AudioBuffer<float> demoSignal(double sampleRate)
{
    const int length = static_cast<int>(std::lround(seconds * sampleRate));
    juce::AudioBuffer<float> signal(2, length);
    for (int i = 0; i < length; ++i)
    {
        const double time = i / sampleRate;
        double left = bass(time);
        double right = left;
        for (const Note& note : notes)
        {
            const double sample = pluck(note, time);
            left += note.left * sample;
            right += note.right * sample;
        }
        signal.setSample(0, i, static_cast<float>(left));
        signal.setSample(1, i, static_cast<float>(right));
    }
    return signal;
}
