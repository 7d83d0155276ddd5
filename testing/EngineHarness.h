#pragma once

// Drives a KRN0001DSP the way the wrapper does (beginBlock, process, postProcess, endBlock per
// block) over whole test signals, and measures what comes out.
#include "engine/KRN0001DSP.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace engine_test
{
constexpr double kPi = 3.14159265358979323846;

struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;
    std::size_t size() const { return left.size(); }
};

// One parameter at a plain value; printed by its short id.
struct Setting
{
    unsigned int index;
    float value;
};
void PrintTo(const Setting& setting, std::ostream* os);

// A stereo host configuration.
KRNAbstractDSP::HostConfig hostConfig(double sampleRate, int blockSize);
// A unit built and reset as the wrapper does before use.
std::unique_ptr<KRN0001DSP> makeUnit(double sampleRate, int blockSize, bool highQuality = false);

// Called before each block with the offset of its first sample; sets parameters.
using BlockHook = std::function<void(KRN0001DSP& unit, std::size_t offset)>;
// Processes one block of n frames of in into out; offset is the index of its first frame.
// Returns false to stop after this block.
using BlockProcessor =
    std::function<bool(const KRNArrayM<float>& in, KRNArrayM<float>& out, unsigned int n, std::size_t offset)>;
// Runs input through processBlock in blocks of blockSize (the last may be shorter); the output
// ends with the block after which processBlock stopped.
Stereo renderBlocks(const Stereo& input, unsigned int blockSize, const BlockProcessor& processBlock);
// Processes input in blocks of blockSize (the last may be shorter).
Stereo render(KRN0001DSP& unit, const Stereo& input, unsigned int blockSize, const BlockHook& beforeBlock = {});

// Signals of n samples.
std::vector<float> sine(std::size_t n, double frequency, double sampleRate, double amplitude, double phase = 0.0);
std::vector<float> silence(std::size_t n);
// Uniform noise in [−amplitude, amplitude], reproducible from seed.
std::vector<float> noise(std::size_t n, double amplitude, unsigned int seed);
std::vector<float> impulse(std::size_t n, std::size_t at = 0);

// Least-squares fit of a·sin + b·cos at the frequency over x[start … start + length − 1]
// (exact for whole cycles); the amplitude and phase of a·sin(ωi) + b·cos(ωi) = A·sin(ωi + φ).
struct SineFit
{
    double amplitude;
    double phase;
};
SineFit fitSine(const std::vector<float>& x, std::size_t start, std::size_t length, double frequency,
                double sampleRate);

// The largest |x[i] − x[i−1]| over the range.
double largestStep(const std::vector<float>& x, std::size_t start = 1, std::size_t end = 0);
double rms(const std::vector<float>& x, std::size_t start, std::size_t length);
double decibels(double ratio);
} // namespace engine_test
