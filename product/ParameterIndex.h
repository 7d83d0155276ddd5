#pragma once

// The parameter indices by name, for code that addresses particular parameters.
namespace ParameterIndex
{
enum : unsigned
{
    masterOnOff = 0,
    amount = 1,
    angle = 2,
    bassGain = 3,
    trebleGain = 4,
    mono = 5,
    flipLR = 6,
    polarity = 7,
    dim = 8,
    lrBalance = 9,
    outputGain = 10,
    crossfeedRealism = 11,
    bassFreq = 12,
    trebleFreq = 13,
    softStartTime = 14,
    dimLevel = 15,
    compensation = 16,
    safeGain = 17,
    dither = 18,
    hqMode = 19,
    midGain = 20,
    sideGain = 21,
    preprocessInputGain = 22,
    postprocessOutputGain = 23,
};
} // namespace ParameterIndex
