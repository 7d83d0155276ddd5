// Complex arithmetic of the reference kernels: splitting interleaved values into parts, the
// product in every form and position, and the multiply-accumulates whose vector part and tail
// round in different orders.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelArrayHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace complex_tests {

namespace
{
template <typename T>
using ComplexKernels = krn_tables_test::KernelTest<T>;
TYPED_TEST_SUITE(ComplexKernels, krn_tables_test::ElementTypes);

TYPED_TEST(ComplexKernels, InterleavedValuesSplitIntoParts)
{
    using T = TypeParam;
    const std::vector<T> in{1, 2, 3, 4};
    std::vector<T> re(2), im(2), recordRe(2), recordIm(2);
    this->kernels.vComplexToReal(in.data(), re.data(), im.data(), 2);
    this->kernels.vComplexToReal(reinterpret_cast<const KRNComplex<T>*>(in.data()), recordRe.data(), recordIm.data(),
                                 2);
    EXPECT_EQ(re, (std::vector<T>{1, 3}));
    EXPECT_EQ(im, (std::vector<T>{2, 4}));
    EXPECT_EQ(recordRe, re);
    EXPECT_EQ(recordIm, im);
}

// Real parts written one element after the input's start: each element's real part lands
// where its imaginary part was, before the imaginary part is read, as in the plain loop.
TYPED_TEST(ComplexKernels, OverlappingPartsFollowThePlainLoop)
{
    using T = TypeParam;
    std::vector<T> values{1, 2, 3, 4, 5, 6}, records = values;
    std::vector<T> im(2), recordIm(2);
    this->kernels.vComplexToReal(values.data(), values.data() + 1, im.data(), 2);
    this->kernels.vComplexToReal(reinterpret_cast<const KRNComplex<T>*>(records.data()), records.data() + 1,
                                 recordIm.data(), 2);
    EXPECT_EQ(values, (std::vector<T>{1, 1, 3, 4, 5, 6}));
    EXPECT_EQ(im, (std::vector<T>{1, 4}));
    EXPECT_EQ(records, values);
    EXPECT_EQ(recordIm, im);
}

// n elements of a and b, each set to one value, through the interleaved product or
// multiply-accumulate onto accumulators that all hold acc.
template <typename T>
std::vector<KRNComplex<T>> interleaved(unsigned n, KRNComplex<T> a, KRNComplex<T> b, KRNComplex<T> acc, bool accumulate,
                                       const KRNSIMD& k)
{
    std::vector<KRNComplex<T>> va(n, a), vb(n, b), out(n, acc);
    if (accumulate)
        k.zvMulAdd(va.data(), vb.data(), out.data(), n);
    else
        k.zvMul(va.data(), vb.data(), out.data(), n);
    return out;
}

template <typename T>
std::vector<KRNComplex<T>> joined(const std::vector<T>& re, const std::vector<T>& im)
{
    std::vector<KRNComplex<T>> out;
    for (std::size_t i = 0; i < re.size(); ++i)
        out.push_back({re[i], im[i]});
    return out;
}

TYPED_TEST(ComplexKernels, ProductIsTheSameInEveryFormAndPosition)
{
    using T = TypeParam;
    const KRNSIMD& k = this->kernels;
    const unsigned n = 2 * krn_test::kReferenceLanes<T> + 3;
    const KRNComplex<T> a{1, 2}, b{3, 4};
    std::vector<T> ar(n, a.re), ai(n, a.im), br(n, b.re), bi(n, b.im), outRe(n), outIm(n);
    const KRNSplitComplex<T> sa{ar.data(), ai.data()}, sb{br.data(), bi.data()}, sout{outRe.data(), outIm.data()};

    std::vector<std::pair<const char*, std::vector<KRNComplex<T>>>> results;
    results.emplace_back("interleaved", interleaved<T>(n, a, b, {}, false, k));
    k.zvMul(&sa, &sb, &sout, n);
    results.emplace_back("split", joined(outRe, outIm));
    KRNSplitComplex<T> inPlace{ar.data(), ai.data()};
    k.zvMul(&inPlace, &sb, n);
    results.emplace_back("split in place", joined(ar, ai));

    for (const auto& [form, values] : results)
        for (unsigned i = 0; i < n; ++i)
        {
            EXPECT_EQ(values[i].re, T(-5)) << form << " at " << i;
            EXPECT_EQ(values[i].im, T(10)) << form << " at " << i;
        }
}

// Products p = x · y of 2^digits, where the spacing of T is 2 above and 1 below: p + 1 rounds
// back to p, while p + 2 and p - 1 are exact.
template <typename T>
struct Halves
{
    static constexpr int digits = std::numeric_limits<T>::digits;
    static constexpr T x = T(1ull << (digits - digits / 2)); // 4096 for float
    static constexpr T y = T(1ull << (digits / 2));          // 4096 for float
    static constexpr T p = x * y;
};

// The accumulating forms over n = B + 1 equal elements: elements below B take the vector
// formula, element B the tail formula.
template <typename T>
struct AccumulateForm
{
    const char* name;
    bool interleaved;
    unsigned block;
    std::function<std::vector<KRNComplex<T>>(const KRNSIMD&, KRNComplex<T>, KRNComplex<T>, KRNComplex<T>, unsigned)>
        run;
};

template <typename T>
std::vector<AccumulateForm<T>> accumulateForms()
{
    const auto split = [](const KRNSIMD& k, KRNComplex<T> a, KRNComplex<T> b, KRNComplex<T> acc, unsigned n) {
        std::vector<T> ar(n, a.re), ai(n, a.im), br(n, b.re), bi(n, b.im), re(n, acc.re), im(n, acc.im);
        k.zvMulAdd(ar.data(), ai.data(), br.data(), bi.data(), re.data(), im.data(), n);
        return joined(re, im);
    };
    // Accumulator `which` of zvMulAdd2 with a · c and b · c, where a and b are both the given a.
    const auto pair = [](int which) {
        return [which](const KRNSIMD& k, KRNComplex<T> a, KRNComplex<T> c, KRNComplex<T> acc, unsigned n) {
            std::vector<T> ar(n, a.re), ai(n, a.im), cr(n, c.re), ci(n, c.im);
            std::vector<T> re1(n, acc.re), im1(n, acc.im), re2(n, acc.re), im2(n, acc.im);
            k.zvMulAdd2(ar.data(), ai.data(), ar.data(), ai.data(), cr.data(), ci.data(), re1.data(), im1.data(),
                        re2.data(), im2.data(), n);
            return which == 1 ? joined(re1, im1) : joined(re2, im2);
        };
    };
    return {
        {"interleaved zvMulAdd", true, krn_test::kReferenceLanes<T>,
         [](const KRNSIMD& k, KRNComplex<T> a, KRNComplex<T> b, KRNComplex<T> acc, unsigned n) {
             return interleaved<T>(n, a, b, acc, true, k);
         }},
        {"split zvMulAdd", false, 4, split},
        {"zvMulAdd2, first accumulator", false, krn_test::kReferenceLanes<T>, pair(1)},
        {"zvMulAdd2, second accumulator", false, krn_test::kReferenceLanes<T>, pair(2)},
    };
}

TYPED_TEST(ComplexKernels, MultiplyAccumulateRoundsInTheOrderOfVectorPartAndTail)
{
    using T = TypeParam;
    const T x = Halves<T>::x, y = Halves<T>::y, p = Halves<T>::p;
    struct Case
    {
        bool interleavedForm; // the case belongs to the interleaved form, else to the split ones
        KRNComplex<T> a, b, acc;
        KRNComplex<T> vectorPart, tail;
    };
    const Case cases[] = {
        // re: vector part p + (1 - 1) or 1 + (p - 1), tail (p + 1) - 1
        {false, {x, 1}, {y, 1}, {1, 0}, {p, x + y}, {p - 1, x + y}},
        {true, {x, 1}, {y, 1}, {1, 0}, {p, x + y}, {p - 1, x + y}},
        // im of the split forms: vector part p + (1 + 1), tail (p + 1) + 1
        {false, {x, 1}, {1, y}, {0, 1}, {x - y, p + 2}, {x - y, p}},
    };
    for (const AccumulateForm<T>& form : accumulateForms<T>())
        for (const Case& c : cases)
        {
            if (c.interleavedForm != form.interleaved)
                continue;
            const unsigned n = form.block + 1;
            const std::vector<KRNComplex<T>> out = form.run(this->kernels, c.a, c.b, c.acc, n);
            for (unsigned i = 0; i < n; ++i)
            {
                const KRNComplex<T> expected = i < form.block ? c.vectorPart : c.tail;
                EXPECT_EQ(out[i].re, expected.re) << form.name << ", element " << i;
                EXPECT_EQ(out[i].im, expected.im) << form.name << ", element " << i;
            }
        }
}
} // namespace

}  // namespace complex_tests
