// The reductions, the biquad cascade (1, 2 and 4 sections), the FIR kernels and the polynomial
// of every variant this processor runs, beside the compiler's own loop built with each wide
// variant's flags. Names: <operation>/<type>/<count>/<variant or "plain <variant>">; the count
// is the number of elements, samples or outputs, one item each.
#include "bench/PlainSums.h"
#include "bench/VariantBench.h"
#include "vector/KRNDazFtzSentry.h"

#include <string>

namespace
{
constexpr unsigned int kTaps = 64; // a converter's decimating filter
constexpr int kStep = 2;           // its decimation factor
constexpr unsigned int kSections = 4;

// Aligned arrays with finite values of moderate size: three inputs long enough for every
// window, two outputs, a filter, stable biquad sections and four polynomial coefficients.
// Denormals are flushed while a benchmark runs, as on the audio path: the cascade filters its
// block in place over and over, and the decaying parts of the signal would reach them.
template <typename T>
class Arrays
{
public:
    explicit Arrays(unsigned int n)
        : a(input(n)), b(input(n)), c(input(n)), out1(krn_bench::alignedArray<T>(n)),
          out2(krn_bench::alignedArray<T>(n)), filter(krn_bench::alignedArray<T>(kTaps)),
          coeffs(krn_bench::alignedArray<T>(6 * kSections)), state(krn_bench::alignedArray<T>(2 * kSections)),
          poly(krn_bench::alignedArray<T>(4))
    {
        for (unsigned int k = 0; k < kTaps; ++k)
            filter.get()[k] = T(0.5) - T(k % 13) / T(13);
        const T section[] = {T(0.2), T(0.3), T(0.15), T(1), T(-0.6), T(0.25)};
        for (unsigned int j = 0; j < 6 * kSections; ++j)
            coeffs.get()[j] = section[j % 6];
        for (unsigned int j = 0; j < 2 * kSections; ++j)
            state.get()[j] = 0;
        for (unsigned int j = 0; j < 4; ++j)
            poly.get()[j] = T(0.25) * T(j + 1);
    }

    krn_bench::AlignedArray<T> a, b, c, out1, out2, filter, coeffs, state, poly;

private:
    vKRN_dazftzSentry mDenormals;
    static krn_bench::AlignedArray<T> input(unsigned int n)
    {
        const unsigned int size = n * kStep + kTaps;
        auto array = krn_bench::alignedArray<T>(size);
        for (unsigned int i = 0; i < size; ++i)
            array.get()[i] = T(1) + T(i % 97) / T(97) - T(i % 5) / T(3);
        return array;
    }
};

template <typename T, typename Run>
void add(const std::string& name, const std::vector<unsigned int>& counts, Run run)
{
    krn_bench::addForEveryVariant<PlainSums, Arrays<T>>(name, counts, run);
}

template <typename T>
void addSums(const std::string& type)
{
    using A = Arrays<T>;
    const std::vector<unsigned int> elements = {64, 1024, 65536};
    add<T>("mean/" + type, elements, [](const auto& k, A& x, unsigned n) { k.mean(x.a.get(), x.out1.get(), n); });
    add<T>("sumSq/" + type, elements, [](const auto& k, A& x, unsigned n) { k.sumSq(x.a.get(), x.out1.get(), n); });
    add<T>("dotProduct/" + type, elements,
           [](const auto& k, A& x, unsigned n) { k.dotProduct(x.a.get(), x.b.get(), x.out1.get(), n); });
    add<T>("dotProduct2/" + type, elements, [](const auto& k, A& x, unsigned n) {
        k.dotProduct2(x.a.get(), x.b.get(), x.c.get(), x.out1.get(), x.out2.get(), n);
    });
    for (unsigned int sections : {1u, 2u, 4u})
        add<T>("vBiquadProcess " + std::to_string(sections) + " sections/" + type, {64, 1024},
               [sections](const auto& k, A& x, unsigned n) {
                   k.vBiquadProcess(x.a.get(), n, x.coeffs.get(), x.state.get(), sections);
               });
    const std::vector<unsigned int> outputs = {64, 1024, 16384};
    add<T>("vConv " + std::to_string(kTaps) + " taps/" + type, outputs, [](const auto& k, A& x, unsigned n) {
        k.vConv(x.a.get(), 1, x.filter.get(), 1, x.out1.get(), 1, n, kTaps);
    });
    add<T>("vDownsample " + std::to_string(kTaps) + " taps/" + type, outputs, [](const auto& k, A& x, unsigned n) {
        k.vDownsample(x.a.get(), kStep, x.filter.get(), kTaps, x.out1.get(), n);
    });
    add<T>("vDownsample2 " + std::to_string(kTaps) + " taps/" + type, outputs, [](const auto& k, A& x, unsigned n) {
        k.vDownsample2(x.a.get(), x.b.get(), kStep, x.filter.get(), kTaps, x.out1.get(), x.out2.get(), n);
    });
    add<T>("vPoly cubic/" + type, elements,
           [](const auto& k, A& x, unsigned n) { k.vPoly(x.a.get(), x.poly.get(), 4, x.out1.get(), n); });
}

const bool registered = [] {
    addSums<float>("float");
    addSums<double>("double");
    return true;
}();
} // namespace
