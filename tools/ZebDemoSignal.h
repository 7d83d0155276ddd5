#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The stereo signal the run command processes when it is given no file: six seconds of plucked
// notes, hard left, hard right and in the centre over a soft centred bass, so that crossfeed,
// width and tone are all heard. Peaks stay below full scale; the same samples on every run.
juce::AudioBuffer<float> demoSignal(double sampleRate);
