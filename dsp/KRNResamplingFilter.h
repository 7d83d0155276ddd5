#pragma once

// The low-pass filter of a sample-rate conversion: a Kaiser-windowed sinc, optionally made
// minimum phase. Designed once, off the audio thread, in double precision; the design
// allocates freely.

// Where the filter runs, relative to the two rates of a conversion.
struct KRNResamplingGeometry
{
    // The lower of the two rates, hertz: the presets' band edges are fractions of its Nyquist
    // frequency.
    double lowerRate;
    // The filter's rate over the lower rate (max(L, M) for a ratio L/M that is not whole, else
    // the integer ratio): the band edges are divided by it.
    double rateMultiple;
    // The tap count is a multiple of 2·tapMultiple, plus one (M for a ratio L/M that is not
    // whole, else the integer ratio), so that every polyphase branch has whole taps.
    unsigned int tapMultiple;
};

// What a quality preset gives for a geometry.
struct KRNResamplingFilterShape
{
    double attenuationDb;
    // Cutoff as a fraction of the filter's Nyquist frequency.
    double cutoff;
    double beta;
    // Always odd.
    unsigned int numTaps;
};

// Quality 0 … 8 selects a preset (stopband attenuation, passband and stopband edges); any other
// value the preset of quality 2. Minimum phase asks for 12 dB more attenuation, which the
// conversion to minimum phase costs. Throws std::bad_alloc when the tap count is beyond what
// one allocation can hold.
KRNResamplingFilterShape chooseFilter(int quality, bool minimumPhase, const KRNResamplingGeometry& geometry);

// Writes the shape's numTaps taps to h, time-reversed (the oldest sample meets h[0] in a plain
// dot product) and scaled so that they sum to gain.
void designFilter(const KRNResamplingFilterShape& shape, bool minimumPhase, double gain, double* h);

// Replaces the n taps of h (natural order) by the minimum-phase filter of the same length and
// magnitude response, through the real cepstrum on a grid of 8 × 2^ceil(log2 n) points.
void makeMinimumPhase(double* h, unsigned int n);
