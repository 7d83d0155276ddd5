// The magnitude equaliser at the engine's filter lengths, stereo at 48 kHz, with a shelving
// curve designed and taken up before timing (no crossfade running). The engine hands it
// double blocks, so the float equaliser converts in and out as it does there.
//
// per_audio_second: processing (CPU) time per second of stereo audio. Design: the cost of one
// setCurveDb outside a crossfade, which runs on the audio thread.
#include "dsp/KRNFAMEQ.h"
#include "dsp/KRNShelfCurves.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr unsigned int kChannels = 2;

struct Setup
{
    unsigned int length;
    bool linearPhase;
    bool singlePrecision;
};

constexpr Setup kMinimum2048Float{2048, false, true};
constexpr Setup kMinimum4096Double{4096, false, false};
constexpr Setup kLinear1024Double{1024, true, false};

std::unique_ptr<KRNFAMEQBase<double>> makeEqualiser(const Setup& setup, unsigned int blockSize)
{
    std::unique_ptr<KRNFAMEQBase<double>> eq;
    if (setup.singlePrecision)
        eq = std::make_unique<KRNFAMEQ<float, double>>();
    else
        eq = std::make_unique<KRNFAMEQ<double, double>>();
    eq->init(KRNAudioConfig{blockSize, kRate, nullptr, kChannels}, setup.length, setup.linearPhase, 1.0);
    return eq;
}

// Bass +6 dB at 250 Hz and treble +4 dB at 2 kHz, offset by `shift` dB.
std::vector<double> shelvingCurve(const KRNFAMEQBase<double>& eq, double shift)
{
    std::vector<double> curve(eq.numBins());
    eq.binFrequencies(curve.data());
    for (double& point : curve)
        point = KRNShelfCurves::bassShelfDecibels(point, 250.0, 6.0) +
                KRNShelfCurves::trebleShelfDecibels(point, 2000.0, 4.0) + shift;
    return curve;
}

void Process(benchmark::State& state, Setup setup)
{
    const auto blockSize = static_cast<unsigned int>(state.range(0));
    const auto eq = makeEqualiser(setup, blockSize);
    const std::vector<double> curve = shelvingCurve(*eq, 0.0);
    eq->setCurveDb(curve.data(), eq->numBins());
    eq->reset();
    KRNArrayM<double> block(kChannels, blockSize);
    for (unsigned int c = 0; c < kChannels; ++c)
        for (unsigned int i = 0; i < blockSize; ++i)
            block[c][i] = 1e-3 * static_cast<double>((i * 7 + c * 3) % 23) - 0.011;
    for (auto _ : state)
    {
        eq->process(block, blockSize);
        benchmark::DoNotOptimize(block[0][0]);
    }
    // An inverted rate: CPU seconds per second of audio.
    state.counters["per_audio_second"] = benchmark::Counter(
        blockSize / kRate, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Design(benchmark::State& state, Setup setup)
{
    const auto eq = makeEqualiser(setup, 512);
    const std::vector<double> curves[] = {shelvingCurve(*eq, 0.0), shelvingCurve(*eq, -1.0)};
    unsigned int which = 0;
    for (auto _ : state)
    {
        eq->setCurveDb(curves[which].data(), eq->numBins());
        which ^= 1;
    }
}
} // namespace

BENCHMARK_CAPTURE(Process, MinimumPhase2048Float, kMinimum2048Float)->Arg(32)->Arg(64)->Arg(512);
BENCHMARK_CAPTURE(Process, MinimumPhase4096Double, kMinimum4096Double)->Arg(32)->Arg(64)->Arg(512);
BENCHMARK_CAPTURE(Process, LinearPhase1024Double, kLinear1024Double)->Arg(32)->Arg(64)->Arg(512);
BENCHMARK_CAPTURE(Design, MinimumPhase2048Float, kMinimum2048Float);
BENCHMARK_CAPTURE(Design, MinimumPhase4096Double, kMinimum4096Double);
BENCHMARK_CAPTURE(Design, LinearPhase1024Double, kLinear1024Double);
