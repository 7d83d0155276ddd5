// The platform layer's FFTs against FFTW called directly on the same data, in the same run.
// Pairs of results to compare (same size and precision):
//   RealForward/Layer        vs RealForward/FFTW         (split pairs -> packed spectrum vs r2c)
//   RealInverse/Layer        vs RealInverse/FFTW         (packed spectrum -> split pairs vs c2r)
//   ComplexForward/Layer     vs ComplexForward/FFTWSplit (split -> split, the layer's layout)
//                            and ComplexForward/FFTWInterleaved (FFTW's own fastest layout)
// FFTW is planned as the layer plans (FFTW_ESTIMATE); both work on FFTW-aligned arrays.
#include "platform/FFTW.h"
#include "platform/VectorPlatform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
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
    const std::size_t pairs = std::size_t{1} << (complex ? log2n : log2n - 1);
    using Layer = FFTRoutines<T>;
    const std::unique_ptr<std::remove_pointer_t<typename Layer::Setup>, decltype(Layer::destroy)> setup(
        Layer::create(log2n, kFFTRadix2), Layer::destroy);
    Aligned<T> inRe(pairs), inIm(pairs), outRe(pairs), outIm(pairs);
    const typename Layer::Split in{inRe.p, inIm.p}, out{outRe.p, outIm.p};
    const auto transform = complex ? Layer::zopt : Layer::zropt;
    for (auto _ : state)
    {
        transform(setup.get(), &in, 1, &out, 1, nullptr, log2n, direction);
        benchmark::DoNotOptimize(outRe.p);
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
    Aligned<T> in(n), out(n + 2);
    const Plan<T> plan(FFTW<T>::planForwardReal(n, in.p, complexOf(out.p), FFTW_ESTIMATE));
    for (auto _ : state)
    {
        FFTW<T>::executeForwardReal(plan.get(), in.p, complexOf(out.p));
        benchmark::DoNotOptimize(out.p);
        benchmark::ClobberMemory();
    }
}

// FFTW's c2r destroys its input; the spectrum is restored each time, as a caller that keeps its
// spectrum (and the layer, which keeps its input) must.
template <class T>
void RealInverseFFTW(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Aligned<T> spectrum(n + 2), scratch(n + 2), out(n);
    const Plan<T> plan(FFTW<T>::planInverseReal(n, complexOf(scratch.p), out.p, FFTW_ESTIMATE));
    for (auto _ : state)
    {
        std::memcpy(scratch.p, spectrum.p, (n + 2) * sizeof(T));
        FFTW<T>::executeInverseReal(plan.get(), complexOf(scratch.p), out.p);
        benchmark::DoNotOptimize(out.p);
        benchmark::ClobberMemory();
    }
}

template <class T>
void ComplexForwardFFTWSplit(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Aligned<T> inRe(n), inIm(n), outRe(n), outIm(n);
    const typename FFTW<T>::Dimension dimension{n, 1, 1};
    const Plan<T> plan(
        FFTW<T>::planSplit(1, &dimension, 0, nullptr, inRe.p, inIm.p, outRe.p, outIm.p, FFTW_ESTIMATE));
    for (auto _ : state)
    {
        FFTW<T>::executeSplit(plan.get(), inRe.p, inIm.p, outRe.p, outIm.p);
        benchmark::DoNotOptimize(outRe.p);
        benchmark::ClobberMemory();
    }
}

template <class T>
void ComplexForwardFFTWInterleaved(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Aligned<T> in(2 * n), out(2 * n);
    const Plan<T> plan(FFTW<T>::planComplex(n, complexOf(in.p), complexOf(out.p), FFTW_FORWARD, FFTW_ESTIMATE));
    for (auto _ : state)
    {
        FFTW<T>::executeComplex(plan.get(), complexOf(in.p), complexOf(out.p));
        benchmark::DoNotOptimize(out.p);
        benchmark::ClobberMemory();
    }
}

#define PLATFORM_FFT_BENCHMARK(name)                                                                            \
    BENCHMARK_TEMPLATE(name, float)->Name(#name "<float>")->RangeMultiplier(4)->Range(256, 65536);             \
    BENCHMARK_TEMPLATE(name, double)->Name(#name "<double>")->RangeMultiplier(4)->Range(256, 65536)

PLATFORM_FFT_BENCHMARK(RealForwardLayer);
PLATFORM_FFT_BENCHMARK(RealForwardFFTW);
PLATFORM_FFT_BENCHMARK(RealInverseLayer);
PLATFORM_FFT_BENCHMARK(RealInverseFFTW);
PLATFORM_FFT_BENCHMARK(ComplexForwardLayer);
PLATFORM_FFT_BENCHMARK(ComplexForwardFFTWSplit);
PLATFORM_FFT_BENCHMARK(ComplexForwardFFTWInterleaved);
} // namespace
