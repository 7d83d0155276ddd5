// The platform layer's FFTs against FFTW called directly on the same data, in the same run.
// Pairs of results to compare (same size and precision):
//   RealForward/Layer        vs RealForward/FFTW         (split pairs -> packed spectrum vs r2c)
//   RealInverse/Layer        vs RealInverse/FFTW         (packed spectrum -> split pairs vs c2r)
//   ComplexForward/Layer     vs ComplexForward/FFTWSplit (split -> split, the layer's layout)
//                            and ComplexForward/FFTWInterleaved (FFTW's own fastest layout)
// FFTW is planned as the layer plans (FFTW_ESTIMATE) on aligned arrays.
#include "platform/FFTW.h"
#include "platform/VectorPlatform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace
{
using namespace vplat;
using vplat::detail::FFTW;

template <class T>
struct Layer
{
    using Split = std::conditional_t<std::is_same_v<T, float>, DSPSplitComplex, DSPDoubleSplitComplex>;
    static auto create(vDSP_Length log2n)
    {
        if constexpr (std::is_same_v<T, float>)
            return std::unique_ptr<std::remove_pointer_t<FFTSetup>, void (*)(FFTSetup)>(
                vDSP_create_fftsetup(log2n, kFFTRadix2), vDSP_destroy_fftsetup);
        else
            return std::unique_ptr<std::remove_pointer_t<FFTSetupD>, void (*)(FFTSetupD)>(
                vDSP_create_fftsetupD(log2n, kFFTRadix2), vDSP_destroy_fftsetupD);
    }
    static constexpr auto zropt = [] {
        if constexpr (std::is_same_v<T, float>)
            return vDSP_fft_zropt;
        else
            return vDSP_fft_zroptD;
    }();
    static constexpr auto zopt = [] {
        if constexpr (std::is_same_v<T, float>)
            return vDSP_fft_zopt;
        else
            return vDSP_fft_zoptD;
    }();
};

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

template <class T>
std::vector<T> signal(std::size_t n)
{
    std::vector<T> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<T>(std::cos(0.37 * static_cast<double>(i)));
    return v;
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
    auto setup = Layer<T>::create(log2n);
    std::vector<T> inRe = signal<T>(pairs), inIm = signal<T>(pairs), outRe(pairs), outIm(pairs);
    const typename Layer<T>::Split in{inRe.data(), inIm.data()}, out{outRe.data(), outIm.data()};
    const auto transform = complex ? Layer<T>::zopt : Layer<T>::zropt;
    for (auto _ : state)
    {
        transform(setup.get(), &in, 1, &out, 1, nullptr, log2n, direction);
        benchmark::DoNotOptimize(outRe.data());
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
    Plan<T> plan;
    if constexpr (std::is_same_v<T, float>)
    {
        fftwf_iodim dim{n, 1, 1};
        plan.reset(fftwf_plan_guru_split_dft(1, &dim, 0, nullptr, inRe.p, inIm.p, outRe.p, outIm.p, FFTW_ESTIMATE));
    }
    else
    {
        fftw_iodim dim{n, 1, 1};
        plan.reset(fftw_plan_guru_split_dft(1, &dim, 0, nullptr, inRe.p, inIm.p, outRe.p, outIm.p, FFTW_ESTIMATE));
    }
    for (auto _ : state)
    {
        if constexpr (std::is_same_v<T, float>)
            fftwf_execute_split_dft(plan.get(), inRe.p, inIm.p, outRe.p, outIm.p);
        else
            fftw_execute_split_dft(plan.get(), inRe.p, inIm.p, outRe.p, outIm.p);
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
