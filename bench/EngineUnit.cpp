// The product's processing unit at 48 kHz, stereo, at the host block sizes 32, 64 and 512:
// default settings and "everything on" (bass and treble boosted, dither, Safe Gain), normal
// and high quality, on one second of noise per iteration after the first designs have been
// taken up (no fade running), once with each kernel variant this processor runs installed as
// the process-wide kernel object (Unit/<variant>; KRNSSE41 is the reference). For scale, in the
// same run, a minimal textbook crossfeed (each ear gets the other channel through a first-order
// low-pass) on the same audio.
//
// per_audio_second: processing (CPU) time per second of stereo audio.
#include "engine/KRN0001DSP.h"
#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"
#include "testing/KernelTestSupport.h"
#include "vector/KRNDazFtzSentry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr unsigned int kSeconds = 1;
constexpr unsigned int kFrames = static_cast<unsigned int>(kRate) * kSeconds;

enum Settings
{
    defaults = 0,
    everythingOn = 1,
};

// One second of pink-ish stereo noise at about −12 dBFS.
struct Audio
{
    Audio()
    {
        std::mt19937 random(17);
        std::normal_distribution<double> normal(0.0, 0.25);
        for (std::vector<float>* channel : {&left, &right})
        {
            double low = 0.0;
            channel->resize(kFrames);
            for (float& v : *channel)
            {
                low = 0.95 * low + 0.05 * normal(random);
                v = static_cast<float>(0.5 * low + 0.5 * normal(random));
            }
        }
    }
    std::vector<float> left;
    std::vector<float> right;
};

const Audio& audio()
{
    static const Audio instance;
    return instance;
}

// Runs fn(in, out, n) over the second of audio in blocks, the host's way: under the denormal
// guard, input copied into the block buffer.
template <typename Process>
void runSecond(unsigned int blockSize, KRNArrayM<float>& in, KRNArrayM<float>& out, Process&& process)
{
    const vKRN_dazftzSentry sentry;
    const Audio& a = audio();
    for (unsigned int offset = 0; offset < kFrames; offset += blockSize)
    {
        const unsigned int n = std::min(blockSize, kFrames - offset);
        std::copy_n(a.left.data() + offset, n, in[0]);
        std::copy_n(a.right.data() + offset, n, in[1]);
        process(in, out, n);
    }
}

void setPerAudioSecond(benchmark::State& state)
{
    state.counters["per_audio_second"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Unit(benchmark::State& state, const krn_test::Variant& variant)
{
    // Installed before the unit exists, so that its buffers take the variant's alignment.
    const krn_test::ScopedVariant kernels(variant);
    const auto blockSize = static_cast<unsigned int>(state.range(0));
    const bool everything = state.range(1) == everythingOn;
    const bool highQuality = state.range(2) != 0;
    KRN0001DSP unit(engine_test::hostConfig(kRate, int(blockSize)), highQuality ? 1 : 0);
    unit.reset();
    if (everything)
    {
        namespace P = ParameterIndex;
        unit.setParameter(P::bassGain, 6.0f, true);
        unit.setParameter(P::trebleGain, 6.0f, true);
        unit.setParameter(P::dither, 1.0f, true);
        unit.setParameter(P::safeGain, 1.0f, true);
    }
    unit.setPlaying(true);
    KRNArrayM<float> in(2, blockSize), out(2, blockSize), aux(2, blockSize);
    auto processBlock = [&unit, &aux](KRNArrayM<float>& input, KRNArrayM<float>& output, unsigned int n) {
        unit.beginBlock();
        unit.process(input, output, aux, n, false);
        unit.postProcess(output, n);
        unit.endBlock();
    };
    // The first block takes up every setting; nothing fades afterwards.
    runSecond(blockSize, in, out, processBlock);
    for (auto _ : state)
    {
        runSecond(blockSize, in, out, processBlock);
        benchmark::DoNotOptimize(out[0][0]);
    }
    setPerAudioSecond(state);
}

// A minimal crossfeed for scale: each ear gets its own channel and the other one through a
// first-order low-pass at 700 Hz, 6 dB down; single precision, sample by sample.
class MinimalCrossfeed
{
public:
    void process(const float* left, const float* right, float* outLeft, float* outRight, unsigned int n)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            mLowLeft = mFeedback * mLowLeft + mInput * left[i];
            mLowRight = mFeedback * mLowRight + mInput * right[i];
            outLeft[i] = left[i] + mLowRight;
            outRight[i] = right[i] + mLowLeft;
        }
    }

private:
    float mFeedback = static_cast<float>(std::exp(-2.0 * 3.141592653589793 * 700.0 / kRate));
    float mInput = (1.0f - mFeedback) * 0.5f;
    float mLowLeft = 0.0f;
    float mLowRight = 0.0f;
};

void Minimal(benchmark::State& state)
{
    const auto blockSize = static_cast<unsigned int>(state.range(0));
    MinimalCrossfeed crossfeed;
    KRNArrayM<float> in(2, blockSize), out(2, blockSize);
    auto processBlock = [&crossfeed](KRNArrayM<float>& input, KRNArrayM<float>& output, unsigned int n) {
        crossfeed.process(input[0], input[1], output[0], output[1], n);
    };
    for (auto _ : state)
    {
        runSecond(blockSize, in, out, processBlock);
        benchmark::DoNotOptimize(out[0][0]);
    }
    setPerAudioSecond(state);
}

// Per variant: block size, settings, quality.
const bool registered = [] {
    for (const krn_test::Variant& v : krn_test::runnableVariants())
        benchmark::RegisterBenchmark(("Unit/" + std::string(v.name)).c_str(), Unit, v)
            ->ArgNames({"block", "everything", "hq"})
            ->ArgsProduct({{32, 64, 512}, {defaults, everythingOn}, {0, 1}})
            ->Unit(benchmark::kMillisecond);
    return true;
}();
BENCHMARK(Minimal)->ArgNames({"block"})->Arg(32)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);
} // namespace
