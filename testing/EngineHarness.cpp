/*
 * Builds a stereo unit, feeds it whole signals block by block and measures the result. Tests make
 * an input with the generators (sine, silence, noise, impulse), pass it through render, and
 * examine the returned samples with fitSine, largestStep, rms and decibels. render is renderBlocks
 * with the unit's per-block call sequence as its processor, so splitting and reassembling the
 * signal happens in one place. The functions keep no state between calls; what carries over from
 * block to block lives in the unit.
 */
#include "testing/EngineHarness.h"

#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine_test
{
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Setting's namespace.
void PrintTo(const Setting& setting, std::ostream* os)
{
    *os << parameterRangeSpecs[setting.index].shortId << " " << setting.value;
}

KRNAbstractDSP::HostConfig hostConfig(double sampleRate, int blockSize)
{
    KRNAbstractDSP::HostConfig config;
    config.maxBlockSize = blockSize;
    config.sampleRate = sampleRate;
    config.numInputChannels = 2;
    config.numOutputChannels = 2;
    config.inputLayoutIndex = 1;
    config.outputLayoutIndex = 1;
    return config;
}

std::unique_ptr<KRN0001DSP> makeUnit(double sampleRate, int blockSize, bool highQuality)
{
    auto unit = std::make_unique<KRN0001DSP>(hostConfig(sampleRate, blockSize), highQuality ? 1 : 0);
    unit->reset();
    return unit;
}

// blockSize is the loop's step and must be at least 1, and both channels must be equally long
// because size() reads only the left.
Stereo renderBlocks(const Stereo& input, unsigned int blockSize, const BlockProcessor& processBlock)
{
    Stereo output{std::vector<float>(input.size()), std::vector<float>(input.size())};
    KRNArrayM<float> in(2, blockSize);
    KRNArrayM<float> out(2, blockSize);
    for (std::size_t offset = 0; offset < input.size(); offset += blockSize)
    {
        // For 1000 samples in blocks of 256 the offsets are 0, 256, 512 and 768, and the last
        // block holds 232.
        const auto n = static_cast<unsigned int>(std::min<std::size_t>(blockSize, input.size() - offset));
        std::copy_n(input.left.begin() + offset, n, in[0]);
        std::copy_n(input.right.begin() + offset, n, in[1]);
        // The same two buffers serve every block, so frames from n onwards still hold an earlier
        // block's samples.
        const bool goOn = processBlock(in, out, n, offset);
        std::copy_n(out[0], n, output.left.begin() + offset);
        std::copy_n(out[1], n, output.right.begin() + offset);
        // Checked after the copy, so the stopping block is kept: a stop at offset 512 with n = 256
        // leaves 768 samples.
        if (!goOn)
        {
            output.left.resize(offset + n);
            output.right.resize(offset + n);
            break;
        }
    }
    return output;
}

Stereo render(KRN0001DSP& unit, const Stereo& input, unsigned int blockSize, const BlockHook& beforeBlock)
{
    KRNArrayM<float> aux(2, blockSize);
    return renderBlocks(input, blockSize,
                        [&](const KRNArrayM<float>& in, KRNArrayM<float>& out, unsigned int n, std::size_t offset) {
                            // Calling an empty std::function throws, and the hook is empty by
                            // default. It runs ahead of beginBlock so that its settings are in
                            // place when the block starts.
                            if (beforeBlock)
                                beforeBlock(unit, offset);
                            unit.beginBlock();
                            unit.process(in, out, aux, n, false);
                            unit.postProcess(out, n);
                            unit.endBlock();
                            return true;
                        });
}

std::vector<float> sine(std::size_t n, double frequency, double sampleRate, double amplitude, double phase)
{
    std::vector<float> x(n);
    // The angle is computed afresh from i, so rounding does not build up over long signals. At
    // 1000 Hz and 48000 Hz a cycle takes 48 samples, and with phase 0 the first peak is at i = 12.
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(amplitude * std::sin(2.0 * kPi * frequency * double(i) / sampleRate + phase));
    return x;
}

std::vector<float> silence(std::size_t n)
{
    return std::vector<float>(n, 0.0f);
}

std::vector<float> noise(std::size_t n, double amplitude, unsigned int seed)
{
    std::mt19937 random(seed);
    // The standard leaves this distribution's algorithm open, so a seed repeats its samples only
    // with the same standard library.
    std::uniform_real_distribution<double> uniform(-amplitude, amplitude);
    std::vector<float> x(n);
    for (float& v : x)
        v = static_cast<float>(uniform(random));
    return x;
}

std::vector<float> impulse(std::size_t n, std::size_t at)
{
    std::vector<float> x(n, 0.0f);
    // The index is not checked, so at must be less than n.
    x[at] = 1.0f;
    return x;
}

SineFit fitSine(const std::vector<float>& x, std::size_t start, std::size_t length, double frequency, double sampleRate)
{
    // Normal equations of the two-column least-squares problem.
    double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;
    for (std::size_t i = start; i < start + length; ++i)
    {
        // The angle counts from index 0, not from start, so the fitted phase does not depend on
        // where the window begins.
        const double w = 2.0 * kPi * frequency * double(i) / sampleRate;
        const double s = std::sin(w), c = std::cos(w);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        xs += x[i] * s;
        xc += x[i] * c;
    }
    // Cramer's rule on a·ss + b·sc = xs and a·sc + b·cc = xc. Over one 48-sample cycle ss = cc =
    // 24 and sc = 0, so det = 576 and a = xs / 24. At frequency 0 the sine column vanishes and det
    // is 0, so there is no fit.
    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det;
    const double b = (xc * ss - xs * sc) / det;
    // a = A·cos φ and b = A·sin φ; a = 0 with b = 0.5 gives amplitude 0.5 and phase π/2.
    return {std::hypot(a, b), std::atan2(b, a)};
}

double largestStep(const std::vector<float>& x, std::size_t start, std::size_t end)
{
    // An end of 0 stands for the whole signal.
    if (end == 0)
        end = x.size();
    double largest = 0.0;
    // Starting at 1 or later keeps x[i - 1] inside the vector. With a later start, the first step
    // is taken from the sample just before the range.
    for (std::size_t i = std::max<std::size_t>(start, 1); i < end; ++i)
        largest = std::max(largest, std::fabs(double(x[i]) - double(x[i - 1])));
    return largest;
}

double rms(const std::vector<float>& x, std::size_t start, std::size_t length)
{
    double sum = 0.0;
    for (std::size_t i = start; i < start + length; ++i)
        sum += double(x[i]) * double(x[i]);
    // length must be above 0, otherwise this is 0/0.
    return std::sqrt(sum / double(length));
}

double decibels(double ratio)
{
    // For amplitude ratios, not power: 10 gives 20 dB, and 0 gives minus infinity.
    return 20.0 * std::log10(ratio);
}
} // namespace engine_test
