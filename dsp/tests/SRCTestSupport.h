/*
 * Builds converters and pushes whole float signals through them block by block, so that a test can
 * compare complete inputs and outputs. A test makes a converter, takes a sine, an impulse or its
 * own samples, and passes both to convert, which joins the output of successive calls. Nothing
 * here resets the converter, so a second convert on the same one continues from the state the
 * first left. No silence is fed after the input, so the result ends with what the last input block
 * produced.
 */
#pragma once

// Driving a sample-rate converter with whole signals in the tests.
#include "dsp/KRNArrayM.h"
#include "dsp/KRNSRC.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace src_test
{
using Signal = std::vector<float>;

template <typename T>
std::unique_ptr<KRNSRC<T>> makeConverter(double sourceSr, double destSr, unsigned int sourceBlock,
                                         unsigned int channels = 1, int quality = 0, int minimumPhase = 0)
{
    auto src = std::make_unique<KRNSRC<T>>();
    src->setup(&sourceBlock, nullptr, channels, quality, minimumPhase, sourceSr, destSr);
    return src;
}

// Feeds the channels of input in blocks whose lengths blockLength(call) gives (at most the
// converter's source block) and returns what comes out, channel by channel. afterCall sees the
// frames taken and produced by every call.
template <typename T>
std::vector<Signal> convert(KRNSRC<T>& src, const std::vector<Signal>& input,
                            const std::function<unsigned int(unsigned int)>& blockLength,
                            const std::function<void(unsigned int, unsigned int)>& afterCall = {})
{
    const unsigned int channels = static_cast<unsigned int>(input.size());
    KRNArrayM<float> in(channels, src.sourceBlockSize());
    KRNArrayM<float> out(channels, src.destCapacity());
    std::vector<Signal> result(channels);
    std::size_t position = 0;
    // The first channel sets the length, so input needs at least one channel and the others must
    // be no shorter. A block length of 0 would never advance position.
    for (unsigned int call = 0; position < input[0].size(); ++call)
    {
        // The last block is cut to what remains: 250 frames in blocks of 100 go in as 100, 100 and
        // 50.
        const unsigned int n = static_cast<unsigned int>(
            std::min<std::size_t>(blockLength(call), input[0].size() - position));
        for (unsigned int c = 0; c < channels; ++c)
            std::copy_n(input[c].begin() + static_cast<long>(position), n, in[c]);
        unsigned int produced = 0;
        src.processSrc(in, n, out, &produced);
        for (unsigned int c = 0; c < channels; ++c)
            result[c].insert(result[c].end(), out[c], out[c] + produced);
        if (afterCall)
            afterCall(n, produced);
        position += n;
    }
    return result;
}

template <typename T>
Signal convert(KRNSRC<T>& src, const Signal& input, unsigned int block)
{
    return convert(src, std::vector<Signal>{input}, [block](unsigned int) { return block; })[0];
}

// The delay is in frames and may be fractional. Frames before it continue the sine backwards in
// time instead of being silent.
inline Signal sine(std::size_t frames, double frequency, double rate, double amplitude, double delay = 0.0)
{
    Signal s(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double t = (static_cast<double>(i) - delay) / rate;
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * t));
    }
    return s;
}

inline Signal impulse(std::size_t frames)
{
    Signal s(frames, 0.0f);
    s[0] = 1.0f;
    return s;
}
} // namespace src_test
