// The platform layer's FFTs against FFTW called directly on the same data, in the same run.
// Pairs of results to compare (same size and precision):
//   RealForward/Layer        vs RealForward/FFTW         (split pairs -> packed spectrum vs r2c)
//   RealInverse/Layer        vs RealInverse/FFTW         (packed spectrum -> split pairs vs c2r)
//   ComplexForward/Layer     vs ComplexForward/FFTWSplit (split -> split, the layer's layout)
//                            and ComplexForward/FFTWInterleaved (FFTW's own fastest layout)
// FFTW is planned as the layer plans (FFTW_ESTIMATE). Every benchmark of one length and precision
// works on the same FFTW-aligned arrays: how arrays lie against each other in the cache moves these
// timings by tens of per cent, so the layer and FFTW must not each get a placement of their own.
#include "platform/FFTW.h"
#include "platform/VectorPlatform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

namespace
{
using namespace vplat;
using vplat::detail::FFTW;

// An FFTW-aligned array.
template <class T>
struct Aligned
{
    explicit Aligned(std::size_t n) : p(static_cast<T*>(FFTW<T>::malloc(n * sizeof(T))))
    {
        for (std::size_t i = 0; i < n; ++i)
            p[i] = static_cast<T>(std::sin(0.1 * static_cast<double>(i)));
    }
    ~Aligned() { FFTW<T>::free(p); }
    Aligned(const Aligned&) = delete;
    Aligned& operator=(const Aligned&) = delete;
    T* p;
};

// The arrays of every benchmark of n points: split input and output for the layer and FFTW's
// split plan, read as n reals (and n/2 + 1 complex values) by FFTW's real plans, and as
// interleaved pairs by its interleaved plan; one more array for FFTW's c2r, which destroys its input.
template <class T>
struct Arrays
{
    explicit Arrays(std::size_t n) : inRe(2 * n + 2), inIm(n), outRe(2 * n + 2), outIm(n), scratch(n + 2) {}
    Aligned<T> inRe, inIm, outRe, outIm, scratch;
};

template <class T>
Arrays<T>& arraysFor(std::size_t n)
{
    static std::map<std::size_t, std::unique_ptr<Arrays<T>>> arrays;
    auto& slot = arrays[n];
    if (!slot)
        slot = std::make_unique<Arrays<T>>(n);
    return *slot;
}

template <class T>
struct PlanDeleter
{
    void operator()(typename FFTW<T>::Plan p) const { FFTW<T>::destroy(p); }
};
template <class T>
using Plan = std::unique_ptr<std::remove_pointer_t<typename FFTW<T>::Plan>, PlanDeleter<T>>;

template <class T>
auto complexOf(T* p)
{
    return reinterpret_cast<typename FFTW<T>::Complex*>(p);
}

vDSP_Length log2Of(benchmark::State& state)
{
    return static_cast<vDSP_Length>(std::log2(static_cast<double>(state.range(0))));
}

// The layer's transform from split input to split output, as its callers run it.
template <class T, bool complex, FFTDirection direction>
void layerTransform(benchmark::State& state)
{
    const vDSP_Length log2n = log2Of(state);
    Arrays<T>& a = arraysFor<T>(static_cast<std::size_t>(state.range(0)));
    using Layer = FFTRoutines<T>;
    const std::unique_ptr<std::remove_pointer_t<typename Layer::Setup>, decltype(Layer::destroy)> setup(
        Layer::create(log2n, kFFTRadix2), Layer::destroy);
    const typename Layer::Split in{a.inRe.p, a.inIm.p}, out{a.outRe.p, a.outIm.p};
    const auto transform = complex ? Layer::zopt : Layer::zropt;
    // Untimed, the first call pays for the setup's fresh scratch pages, as a caller's first does.
    transform(setup.get(), &in, 1, &out, 1, nullptr, log2n, direction);
    for (auto _ : state)
    {
        transform(setup.get(), &in, 1, &out, 1, nullptr, log2n, direction);
        benchmark::DoNotOptimize(a.outRe.p);
        benchmark::ClobberMemory();
    }
}

template <class T>
void RealForwardLayer(benchmark::State& state)
{
    layerTransform<T, false, kFFTDirection_Forward>(state);
}

template <class T>
void RealInverseLayer(benchmark::State& state)
{
    layerTransform<T, false, kFFTDirection_Inverse>(state);
}

template <class T>
void ComplexForwardLayer(benchmark::State& state)
{
    layerTransform<T, true, kFFTDirection_Forward>(state);
}

template <class T>
void RealForwardFFTW(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Arrays<T>& a = arraysFor<T>(n);
    const Plan<T> plan(FFTW<T>::planForwardReal(n, a.inRe.p, complexOf(a.outRe.p), FFTW_ESTIMATE));
    for (auto _ : state)
    {
        FFTW<T>::executeForwardReal(plan.get(), a.inRe.p, complexOf(a.outRe.p));
        benchmark::DoNotOptimize(a.outRe.p);
        benchmark::ClobberMemory();
    }
}

// FFTW's c2r destroys its input; the spectrum is restored each time, as a caller that keeps its
// spectrum (and the layer, which keeps its input) must.
template <class T>
void RealInverseFFTW(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Arrays<T>& a = arraysFor<T>(n);
    const Plan<T> plan(FFTW<T>::planInverseReal(n, complexOf(a.scratch.p), a.outRe.p, FFTW_ESTIMATE));
    for (auto _ : state)
    {
        std::memcpy(a.scratch.p, a.inRe.p, (n + 2) * sizeof(T));
        FFTW<T>::executeInverseReal(plan.get(), complexOf(a.scratch.p), a.outRe.p);
        benchmark::DoNotOptimize(a.outRe.p);
        benchmark::ClobberMemory();
    }
}

template <class T>
void ComplexForwardFFTWSplit(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Arrays<T>& a = arraysFor<T>(n);
    const typename FFTW<T>::Dimension dimension{n, 1, 1};
    const Plan<T> plan(
        FFTW<T>::planSplit(1, &dimension, 0, nullptr, a.inRe.p, a.inIm.p, a.outRe.p, a.outIm.p, FFTW_ESTIMATE));
    for (auto _ : state)
    {
        FFTW<T>::executeSplit(plan.get(), a.inRe.p, a.inIm.p, a.outRe.p, a.outIm.p);
        benchmark::DoNotOptimize(a.outRe.p);
        benchmark::ClobberMemory();
    }
}

template <class T>
void ComplexForwardFFTWInterleaved(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Arrays<T>& a = arraysFor<T>(n);
    const Plan<T> plan(FFTW<T>::planComplex(n, complexOf(a.inRe.p), complexOf(a.outRe.p), FFTW_FORWARD, FFTW_ESTIMATE));
    for (auto _ : state)
    {
        FFTW<T>::executeComplex(plan.get(), complexOf(a.inRe.p), complexOf(a.outRe.p));
        benchmark::DoNotOptimize(a.outRe.p);
        benchmark::ClobberMemory();
    }
}

#define PLATFORM_FFT_BENCHMARK(name) \
    BENCHMARK_TEMPLATE(name, float)->Name(#name "<float>")->RangeMultiplier(2)->Range(64, 65536); \
    BENCHMARK_TEMPLATE(name, double)->Name(#name "<double>")->RangeMultiplier(2)->Range(64, 65536)

PLATFORM_FFT_BENCHMARK(RealForwardLayer);
PLATFORM_FFT_BENCHMARK(RealForwardFFTW);
PLATFORM_FFT_BENCHMARK(RealInverseLayer);
PLATFORM_FFT_BENCHMARK(RealInverseFFTW);
PLATFORM_FFT_BENCHMARK(ComplexForwardLayer);
PLATFORM_FFT_BENCHMARK(ComplexForwardFFTWSplit);
PLATFORM_FFT_BENCHMARK(ComplexForwardFFTWInterleaved);
} // namespace
