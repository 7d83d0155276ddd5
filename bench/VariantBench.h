#pragma once

// What the kernel benchmarks share: the kernel variants this processor runs, the tags of the
// plain loops built with each wide variant's flags, and the registration of one operation for
// all of them. Names: <operation>/<count>/<variant or "plain <variant>">; compare a variant
// with KRNSSE41 (the reference) and with the plain loop of its own flags.

#include "bench/PlainFlags.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNCPUDetect.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace krn_bench
{
struct Variant
{
    const char* name;
    int level;
    bool fma;
};

// n elements on the 64-byte grid, so that every variant takes its aligned path.
template <typename E>
using AlignedArray = std::unique_ptr<E[], decltype(&std::free)>;

template <typename E>
AlignedArray<E> alignedArray(std::size_t n)
{
    return AlignedArray<E>(static_cast<E*>(std::aligned_alloc(64, (n * sizeof(E) + 63) / 64 * 64)), &std::free);
}

inline bool runnable(const Variant& v)
{
    return KRNCPUDetect::instrset_detect() >= v.level && (!v.fma || KRNCPUDetect::hasFMA3());
}

// Registers one operation for every runnable kernel variant and every plain loop built with a
// runnable variant's flags, at each count: `run(object, fixture, n)` calls it on a KRNSIMD or
// a Plain<flags> object alike, on a Fixture made for the count; one item per element.
template <template <typename> class Plain, typename Fixture, typename Run>
void addForEveryVariant(const std::string& name, const std::vector<unsigned int>& counts, Run run)
{
    static const Variant kernels[] = {{"KRNSSE41", 5, false},
                                      {"KRNAVX", 7, false},
                                      {"KRNAVXFMA", 7, true},
                                      {"KRNAVX2FMA", 8, true},
                                      {"KRNAVX512F", 9, true}};
    const auto measure = [run](auto object, unsigned int n) {
        return [object, run, n](benchmark::State& state) {
            Fixture fixture(n);
            for (auto _ : state)
            {
                run(*object, fixture, n);
                benchmark::ClobberMemory();
            }
            state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
        };
    };
    const auto plain = [&](auto flags, const Variant& v, unsigned int n) {
        if (runnable(v))
            benchmark::RegisterBenchmark((name + "/" + std::to_string(n) + "/plain " + v.name).c_str(),
                                         measure(std::make_shared<Plain<decltype(flags)>>(), n));
    };
    for (unsigned int n : counts)
    {
        for (const Variant& v : kernels)
            if (runnable(v))
                benchmark::RegisterBenchmark((name + "/" + std::to_string(n) + "/" + v.name).c_str(),
                                             measure(std::shared_ptr<KRNSIMD>(GetSIMDFor(v.level, v.fma)), n));
        plain(PlainAVX{}, kernels[1], n);
        plain(PlainAVXFMA{}, kernels[2], n);
        plain(PlainAVX2FMA{}, kernels[3], n);
        plain(PlainAVX512F{}, kernels[4], n);
    }
}
} // namespace krn_bench
