// The element-wise, division, sign, fill, clear, swap and integer kernels of every variant this
// processor runs, beside the compiler's own loop built with each wide variant's flags, at 64,
// 1024 and 65536 elements. Names: <operation>/<type>/<count>/<variant or "plain <variant>">.
// Compare a variant with KRNSSE41 (the reference) and with the plain loop of its own flags.
#include "bench/PlainLoops.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNCPUDetect.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int kCounts[] = {64, 1024, 65536};

struct Variant
{
    const char* name;
    int level;
    bool fma;
};

bool runnable(const Variant& v)
{
    return KRNCPUDetect::instrset_detect() >= v.level && (!v.fma || KRNCPUDetect::hasFMA3());
}

// Aligned arrays of the element type and of int, with finite values away from zero and from
// the denormal range (repeated in-place calls may overflow to infinity, never into denormals).
template <typename T>
class Buffers
{
public:
    explicit Buffers(unsigned int n) : x(make<T>(n)), y(make<T>(n)), out(make<T>(n)), ints(make<int>(n)), intOut(make<int>(n))
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            x.get()[i] = T(1) + T(i % 97) / T(97);
            y.get()[i] = T(2) - T(i % 89) / T(89);
            ints.get()[i] = static_cast<int>(i % 1000) - 500;
        }
    }

    template <typename E>
    using Array = std::unique_ptr<E[], decltype(&std::free)>;

    Array<T> x, y, out;
    Array<int> ints, intOut;

private:
    template <typename E>
    static Array<E> make(unsigned int n)
    {
        return Array<E>(static_cast<E*>(std::aligned_alloc(64, (n * sizeof(E) + 63) / 64 * 64)), &std::free);
    }
};

// Registers one operation for every runnable kernel variant and plain loop; `run(kernels,
// buffers, n)` calls it on a KRNSIMD or a PlainLoops object alike.
template <typename T, typename Run>
void add(const std::string& name, Run run)
{
    static const Variant kernels[] = {{"KRNSSE41", 5, false}, {"KRNAVX", 7, false}, {"KRNAVXFMA", 7, true},
                                      {"KRNAVX2FMA", 8, true}, {"KRNAVX512F", 9, true}};
    const auto measure = [](auto object, auto run, unsigned int n) {
        return [object, run, n](benchmark::State& state) {
            Buffers<T> buffers(n);
            for (auto _ : state)
            {
                run(*object, buffers, n);
                benchmark::ClobberMemory();
            }
            state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
        };
    };
    const auto plain = [&](auto flags, const Variant& v, unsigned int n) {
        if (runnable(v))
            benchmark::RegisterBenchmark((name + "/" + std::to_string(n) + "/plain " + v.name).c_str(),
                                         measure(std::make_shared<PlainLoops<decltype(flags)>>(), run, n));
    };
    for (unsigned int n : kCounts)
    {
        for (const Variant& v : kernels)
            if (runnable(v))
                benchmark::RegisterBenchmark((name + "/" + std::to_string(n) + "/" + v.name).c_str(),
                                             measure(std::shared_ptr<KRNSIMD>(GetSIMDFor(v.level, v.fma)), run, n));
        plain(PlainAVX{}, kernels[1], n);
        plain(PlainAVXFMA{}, kernels[2], n);
        plain(PlainAVX2FMA{}, kernels[3], n);
        plain(PlainAVX512F{}, kernels[4], n);
    }
}

template <typename T>
void addReal(const std::string& type)
{
    const T s = T(0.75);
    add<T>("vAdd/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vAdd(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vAdd in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vAdd(b.x.get(), b.y.get(), n); });
    add<T>("vSub/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSub(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vMul/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vMul(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vMul in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vMul(b.x.get(), b.y.get(), n); });
    add<T>("vDiv/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vDiv(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vSq/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSq(b.x.get(), b.out.get(), n); });
    add<T>("vSq in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSq(b.y.get(), n); });
    add<T>("vRec/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vRec(b.x.get(), b.out.get(), n); });
    add<T>("svDiv/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.svDiv(s, b.x.get(), b.out.get(), n); });
    add<T>("vsDiv/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vsDiv(b.x.get(), s, b.out.get(), n); });
    add<T>("vsAdd/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vsAdd(b.x.get(), s, b.out.get(), n); });
    add<T>("vsMul/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vsMul(b.x.get(), s, b.out.get(), n); });
    add<T>("vAbs/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vAbs(b.x.get(), b.out.get(), n); });
    add<T>("vNeg/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vNeg(b.x.get(), b.out.get(), n); });
    add<T>("vFill/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vFill(b.out.get(), s, n); });
    add<T>("vClr/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vClr(b.out.get(), n); });
    add<T>("vSwap/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSwap(b.x.get(), b.y.get(), n); });
    add<T>("vMul int by/" + type,
           [](const auto& k, Buffers<T>& b, unsigned n) { k.vMul(b.ints.get(), b.x.get(), b.intOut.get(), n); });
}

const bool registered = [] {
    addReal<float>("float");
    addReal<double>("double");
    add<float>("vsAdd/int", [](const auto& k, Buffers<float>& b, unsigned n) { k.vsAdd(b.ints.get(), 7, b.intOut.get(), n); });
    add<float>("vsMul/int", [](const auto& k, Buffers<float>& b, unsigned n) { k.vsMul(b.ints.get(), -3, b.intOut.get(), n); });
    return true;
}();
} // namespace
