#pragma once

#include "dsp/KRNChecked.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// The host's transport for one block, each value marked invalid when the host did not give it.
struct ZebHostData
{
    KRNChecked<bool> isPlaying;
    // Beats per minute.
    KRNChecked<double> tempo;
    // The frame-rate code of frameRateCode.
    KRNChecked<int> frameRate;
    // Position of the block start in seconds and in quarter notes.
    KRNChecked<double> timeInSeconds;
    KRNChecked<double> ppqPosition;

    // Both the musical position and the tempo: the only case in which either is passed on.
    bool hasPositionAndTempo() const { return ppqPosition.isValid() && tempo.isValid(); }
};

// 1 … 19 for the rates the engine knows (23.976, 24, 25, 29.97 and 30 with and without drop
// frames, and their doubles and quadruples …), 0 for every other rate. The drop flag matters
// only where the rate has a drop-frame form, the pull-down flag only where it has a pulled-down one.
int frameRateCode(const juce::AudioPlayHead::FrameRate& rate);

// What the host's position gives; the tempo and the musical position only when it gives both.
ZebHostData hostDataFromPosition(const juce::AudioPlayHead::PositionInfo& position);

// The transport for a sub-block that starts offset samples into the block at sampleRate: time and
// musical position advance by the offset at the block's tempo; the playing flag and the frame
// rate reach the engine with the first sub-block only.
ZebHostData hostDataForSubBlock(const ZebHostData& block, std::int64_t offset, double sampleRate);
