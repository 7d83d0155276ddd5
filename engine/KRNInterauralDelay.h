#pragma once

// The delay with which the sound of one loudspeaker reaches the far ear, relative to the
// near one, and how the crossfeed realises it.

// The "Crossfeed Realism" choices; any other value counts as realistic.
enum class KRNCrossfeedRealism
{
    hyperrealistic = 0,
    realistic = 1,
    standard = 2,
};

KRNCrossfeedRealism crossfeedRealismFrom(float choice);

// D = (sin θ + θ) × fs × 0.093 / 344 samples, θ being half the speaker angle in radians: the
// spherical-head path difference for a head of 9.3 cm radius at 344 m/s.
double interauralDelaySamples(double speakerAngleDegrees, double sampleRate);

// The delay at a speaker angle of 90 degrees, rounded up: the longest the cross path holds.
unsigned int maxInterauralDelaySamples(double sampleRate);

// How a delay of D samples is realised: a whole-sample delay line and, for "Hyperrealistic"
// delays above 2 samples, a second-order Thiran all-pass that carries all of D.
struct KRNInterauralDelayPlan
{
    // Whole samples for the delay line (D rounded, halves away from zero).
    double integerSamples;
    // The all-pass's delay; 0 for none.
    double fractionalSamples;
};

KRNInterauralDelayPlan planInterauralDelay(double delaySamples, KRNCrossfeedRealism realism);

// The normalised section (b0, b1, b2, a1, a2) of the second-order Thiran all-pass whose
// group delay at 0 Hz is delay samples (delay > 2 keeps it stable and maximally flat).
void thiranAllpass(double delay, double normalised[5]);
