// The product's processing unit, stereo, at the host block sizes 16, 64 and 512 and the sample
// rates 48 and 96 kHz (and 44.1 kHz in high quality at 64 frames): default settings and
// "everything on" (bass and treble boosted with level compensation at a lowered output level,
// mid/side gains, balance, dither, Safe Gain), normal and high quality, on one second of noise
// per iteration after the first designs have been taken up (no fade running), once with each
// kernel variant this processor runs installed as the process-wide kernel object
// (Unit/<variant>; KRNSSE41 is the reference). For scale, in the same run, a minimal textbook
// crossfeed (each ear gets the other channel through a first-order low-pass) on the same audio.
//
// per_audio_second: processing (CPU) time per second of stereo audio; realtime_factor: audio
// seconds per CPU second.
//
// Three ratios of the cost per frame, each from two runs alternating in the same iterations
// (the processor's own kernel variant): BlockRatio, 16-frame blocks over 512-frame blocks at
// 48 kHz (target ≤ 1.3); RateRatio, high quality at 44.1 kHz over 48 kHz with 64-frame blocks
// (the filters have the same lengths at both rates, so ideally 1); and Libbs2bRatio, the unit at
// default settings over libbs2b's bs2b_cross_feed_f at its default level, both on the same
// minute of audio at 48 kHz in 512-frame blocks (target ≤ 2).
#include "engine/KRN0001DSP.h"
#include "product/ParameterIndex.h"
#include "testing/EngineHarness.h"
#include "testing/KernelTestSupport.h"
#include "vector/KRNDazFtzSentry.h"

#include <benchmark/benchmark.h>
#include <bs2b.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int kLongestSecond = 96000;
constexpr unsigned int kMinute = 60 * 48000;

enum Settings
{
    defaults = 0,
    everythingOn = 1,
};

// Pink-ish stereo noise at about −12 dBFS.
struct Audio
{
    explicit Audio(unsigned int frames)
    {
        std::mt19937 random(17);
        std::normal_distribution<double> normal(0.0, 0.25);
        for (std::vector<float>* channel : {&left, &right})
        {
            double low = 0.0;
            channel->resize(frames);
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

// One second at the highest rate benchmarked; lower rates take its start.
const Audio& audio()
{
    static const Audio instance(kLongestSecond);
    return instance;
}

const Audio& minute()
{
    static const Audio instance(kMinute);
    return instance;
}

// A unit at a rate and block size with its settings taken up, and the host's block buffers; runs
// `frames` frames of `source` (by default one second of audio()) at a time.
class UnitRun
{
public:
    UnitRun(double rate, unsigned int blockSize, bool everything, bool highQuality, const Audio& source = audio(),
            unsigned int frames = 0)
        : mUnit(engine_test::hostConfig(rate, int(blockSize)), highQuality ? 1 : 0), mSource(source),
          mFrames(frames != 0 ? frames : static_cast<unsigned int>(rate)), mBlockSize(blockSize), mIn(2, blockSize),
          mOut(2, blockSize), mAux(2, blockSize)
    {
        mUnit.reset();
        if (everything)
        {
            namespace P = ParameterIndex;
            const engine_test::Setting settings[] = {
                {P::bassGain, 6.0f},       {P::trebleGain, 6.0f}, {P::outputGain, -12.0f},
                {P::compensation, 150.0f}, {P::midGain, -3.0f},   {P::sideGain, 2.0f},
                {P::lrBalance, 20.0f},     {P::dither, 1.0f},     {P::safeGain, 1.0f},
            };
            for (const engine_test::Setting& s : settings)
                mUnit.setParameter(s.index, s.value, true);
        }
        mUnit.setPlaying(true);
        // The first block takes up every setting; nothing fades afterwards.
        run();
    }

    // The audio in blocks, the host's way: under the denormal guard, input copied into the block
    // buffer.
    void run()
    {
        const vKRN_dazftzSentry sentry;
        const Audio& a = mSource;
        for (unsigned int offset = 0; offset < mFrames; offset += mBlockSize)
        {
            const unsigned int n = std::min(mBlockSize, mFrames - offset);
            std::copy_n(a.left.data() + offset, n, mIn[0]);
            std::copy_n(a.right.data() + offset, n, mIn[1]);
            mUnit.beginBlock();
            mUnit.process(mIn, mOut, mAux, n, false);
            mUnit.postProcess(mOut, n);
            mUnit.endBlock();
        }
        benchmark::DoNotOptimize(mOut[0][0]);
    }

    unsigned int frames() const { return mFrames; }

private:
    KRN0001DSP mUnit;
    const Audio& mSource;
    unsigned int mFrames;
    unsigned int mBlockSize;
    KRNArrayM<float> mIn;
    KRNArrayM<float> mOut;
    KRNArrayM<float> mAux;
};

void setAudioSecondCounters(benchmark::State& state)
{
    state.counters["per_audio_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void Unit(benchmark::State& state, const krn_test::Variant& variant)
{
    // Installed before the unit exists, so that its buffers take the variant's alignment.
    const krn_test::ScopedVariant kernels(variant);
    UnitRun run(double(state.range(3)), unsigned(state.range(0)), state.range(1) == everythingOn, state.range(2) != 0);
    for (auto _ : state)
        run.run();
    setAudioSecondCounters(state);
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// CPU seconds per frame of `run` over `other`, both run once per iteration; reported as the
// counter `name`.
template <typename Run, typename Other>
void perFrameRatio(benchmark::State& state, Run& run, Other& other, const char* name)
{
    double seconds = 0.0;
    double otherSeconds = 0.0;
    for (auto _ : state)
    {
        const double start = threadSeconds();
        run.run();
        const double middle = threadSeconds();
        other.run();
        seconds += middle - start;
        otherSeconds += threadSeconds() - middle;
    }
    state.counters[name] = (seconds / run.frames()) / (otherSeconds / other.frames());
}

void BlockRatio(benchmark::State& state)
{
    const bool everything = state.range(0) == everythingOn;
    const bool highQuality = state.range(1) != 0;
    UnitRun small(48000.0, 16, everything, highQuality);
    UnitRun large(48000.0, 512, everything, highQuality);
    perFrameRatio(state, small, large, "per_frame_16_over_512");
}

void RateRatio(benchmark::State& state)
{
    const bool everything = state.range(0) == everythingOn;
    UnitRun cd(44100.0, 64, everything, true);
    UnitRun studio(48000.0, 64, everything, true);
    perFrameRatio(state, cd, studio, "per_frame_44k1_over_48k");
}

// libbs2b at its default level and 48 kHz on interleaved audio, in blocks the host's way: each
// block copied into the buffer that bs2b_cross_feed_f processes in place.
class Libbs2bRun
{
public:
    Libbs2bRun(const Audio& source, unsigned int blockSize)
        : mCrossfeed(bs2b_open()), mFrames(static_cast<unsigned int>(source.left.size())), mBlockSize(blockSize),
          mInterleaved(2 * source.left.size()), mBlock(2 * blockSize)
    {
        bs2b_set_srate(mCrossfeed, 48000);
        bs2b_set_level(mCrossfeed, BS2B_DEFAULT_CLEVEL);
        for (unsigned int i = 0; i < mFrames; ++i)
        {
            mInterleaved[2 * i] = source.left[i];
            mInterleaved[2 * i + 1] = source.right[i];
        }
    }
    ~Libbs2bRun() { bs2b_close(mCrossfeed); }
    Libbs2bRun(const Libbs2bRun&) = delete;
    Libbs2bRun& operator=(const Libbs2bRun&) = delete;

    void run()
    {
        for (unsigned int offset = 0; offset < mFrames; offset += mBlockSize)
        {
            const unsigned int n = std::min(mBlockSize, mFrames - offset);
            std::copy_n(mInterleaved.data() + 2 * offset, 2 * n, mBlock.data());
            bs2b_cross_feed_f(mCrossfeed, mBlock.data(), static_cast<int>(n));
        }
        benchmark::DoNotOptimize(mBlock[0]);
    }

    unsigned int frames() const { return mFrames; }

private:
    t_bs2bdp mCrossfeed;
    unsigned int mFrames;
    unsigned int mBlockSize;
    std::vector<float> mInterleaved;
    std::vector<float> mBlock;
};

void Libbs2bRatio(benchmark::State& state)
{
    UnitRun unit(48000.0, 512, false, false, minute(), kMinute);
    Libbs2bRun peer(minute(), 512);
    perFrameRatio(state, unit, peer, "per_frame_unit_over_libbs2b");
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
    float mFeedback = static_cast<float>(std::exp(-2.0 * 3.141592653589793 * 700.0 / 48000.0));
    float mInput = (1.0f - mFeedback) * 0.5f;
    float mLowLeft = 0.0f;
    float mLowRight = 0.0f;
};

void Minimal(benchmark::State& state)
{
    const auto blockSize = static_cast<unsigned int>(state.range(0));
    constexpr unsigned int frames = 48000;
    MinimalCrossfeed crossfeed;
    std::vector<float> outLeft(blockSize), outRight(blockSize);
    const Audio& a = audio();
    for (auto _ : state)
    {
        for (unsigned int offset = 0; offset < frames; offset += blockSize)
            crossfeed.process(a.left.data() + offset, a.right.data() + offset, outLeft.data(), outRight.data(),
                              std::min(blockSize, frames - offset));
        benchmark::DoNotOptimize(outLeft[0]);
    }
    setAudioSecondCounters(state);
}

// Block size, settings, quality, rate: every combination at 48 and 96 kHz, and high quality at
// 44.1 kHz with 64-frame blocks.
void unitArguments(benchmark::internal::Benchmark* b)
{
    for (const int rate : {48000, 96000})
        for (const int hq : {0, 1})
            for (const int settings : {defaults, everythingOn})
                for (const int block : {16, 64, 512})
                    b->Args({block, settings, hq, rate});
    for (const int settings : {defaults, everythingOn})
        b->Args({64, settings, 1, 44100});
}

const bool registered = [] {
    for (const krn_test::Variant& v : krn_test::runnableVariants())
        benchmark::RegisterBenchmark(("Unit/" + std::string(v.name)).c_str(), Unit, v)
            ->ArgNames({"block", "everything", "hq", "rate"})
            ->Apply(unitArguments)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
BENCHMARK(BlockRatio)->ArgNames({"everything", "hq"})->ArgsProduct({{defaults, everythingOn}, {0, 1}});
BENCHMARK(RateRatio)->ArgNames({"everything"})->Arg(defaults)->Arg(everythingOn);
BENCHMARK(Libbs2bRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(Minimal)->ArgNames({"block"})->Arg(16)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);
} // namespace
