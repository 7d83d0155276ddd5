// Worked values of the complex kernels in every variant this processor runs: the product with
// x's imaginary products rounded first (fused with the real ones where the variant has FMA3),
// the same in every form and position; the multiply-accumulates, whose main part and tail round
// in their own orders; the order of zvMulAdd2's tail; and the split of interleaved values
// into parts over overlapping arrays.
#include "vector/tests/VariantSteps.h"
#include "vector/tests/WorkedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace complex_worked_value_tests {

namespace
{
using krn_test::describe;
using krn_test::GuardedArray;
using krn_test::inf;
using krn_test::runnableKernels;
using krn_test::Stepped;
using krn_test::Variant;
using krn_test::VariantKernels;

template <typename T>
class ComplexWorkedValues : public ::testing::Test
{
};
TYPED_TEST_SUITE(ComplexWorkedValues, krn_test::RealTypes);

template <typename T>
struct Cx
{
    T re, im;
};

// The forms that take two factors x and y (and an accumulator z): every element holds the same
// values. zvMulAdd2 is run for each of its accumulators, the other one's factor and
// accumulator set to other values.
enum class Form
{
    mulInterleaved,
    mulSplit,
    mulInPlace,
    squareInPlace, // x = y, both arguments the same arrays
    mulAddInterleaved,
    mulAddSplit,
    mulAdd2First,
    mulAdd2Second
};

constexpr Form kProducts[] = {Form::mulInterleaved, Form::mulSplit, Form::mulInPlace, Form::squareInPlace};
constexpr Form kAccumulations[] = {Form::mulAddInterleaved, Form::mulAddSplit, Form::mulAdd2First, Form::mulAdd2Second};

const char* nameOf(Form f)
{
    constexpr const char* names[] = {"zvMul interleaved",       "zvMul split",          "zvMul in place",
                                     "zvMul squaring in place", "zvMulAdd interleaved", "zvMulAdd split",
                                     "zvMulAdd2 first",         "zvMulAdd2 second"};
    return names[static_cast<int>(f)];
}

std::optional<Stepped> steppedOf(Form f)
{
    switch (f)
    {
    case Form::mulAddInterleaved: return Stepped::interleaved;
    case Form::mulAddSplit: return Stepped::mulAddSplit;
    case Form::mulAdd2First:
    case Form::mulAdd2Second: return Stepped::mulAdd2;
    default: return std::nullopt;
    }
}

// Split arrays of n values, `offset` elements off the widest alignment.
template <typename T>
struct SplitArrays
{
    GuardedArray<T> re, im;

    SplitArrays(unsigned int n, unsigned int offset, Cx<T> v) : re(n, offset), im(n, offset)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            re[i] = v.re;
            im[i] = v.im;
        }
    }
    Cx<T> at(unsigned int i) { return {re[i], im[i]}; }
    KRNSplitComplex<T> pair() { return {re.data(), im.data()}; }
    bool intact() const { return re.guardsIntact() && im.guardsIntact(); }
};

// Interleaved values in one array.
template <typename T>
struct InterleavedArray
{
    GuardedArray<T> parts;

    InterleavedArray(unsigned int n, unsigned int offset, Cx<T> v) : parts(2 * n, offset)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            parts[2 * i] = v.re;
            parts[2 * i + 1] = v.im;
        }
    }
    Cx<T> at(unsigned int i) { return {parts[2 * i], parts[2 * i + 1]}; }
    KRNComplex<T>* values() { return reinterpret_cast<KRNComplex<T>*>(parts.data()); }
    bool intact() const { return parts.guardsIntact(); }
};

// The results of form f for n elements of x, y and z, in one layout.
template <typename T>
std::vector<Cx<T>> resultsOf(const KRNSIMD& k, Form f, Cx<T> x, Cx<T> y, Cx<T> z, unsigned int n, unsigned int offset)
{
    std::vector<Cx<T>> results(n);
    bool intact = true;
    const auto collect = [&](auto& out) {
        for (unsigned int i = 0; i < n; ++i)
            results[i] = out.at(i);
    };
    if (f == Form::mulInterleaved || f == Form::mulAddInterleaved)
    {
        InterleavedArray<T> a(n, offset, x), b(n, offset, y), out(n, offset, z);
        if (f == Form::mulInterleaved)
            k.zvMul(a.values(), b.values(), out.values(), n);
        else
            k.zvMulAdd(a.values(), b.values(), out.values(), n);
        collect(out);
        intact = a.intact() && b.intact() && out.intact();
    }
    else
    {
        // Factor and accumulator of zvMulAdd2's other product.
        const Cx<T> otherFactor{T(0.5), T(-2)}, otherAccumulator{T(7), T(-3)};
        SplitArrays<T> a(n, offset, f == Form::mulAdd2Second ? otherFactor : x);
        SplitArrays<T> b(n, offset, f == Form::mulAdd2Second ? x : y);
        SplitArrays<T> c(n, offset, y);
        SplitArrays<T> out(n, offset, z);
        SplitArrays<T> other(n, offset, otherAccumulator);
        KRNSplitComplex<T> pa = a.pair(), pb = b.pair(), pout = out.pair();
        switch (f)
        {
        case Form::mulSplit:
            k.zvMul(&pa, &pb, &pout, n);
            collect(out);
            break;
        case Form::mulInPlace:
            k.zvMul(&pa, &pb, n);
            collect(a);
            break;
        case Form::squareInPlace:
            k.zvMul(&pa, &pa, n);
            collect(a);
            break;
        case Form::mulAddSplit:
            k.zvMulAdd(a.re.data(), a.im.data(), b.re.data(), b.im.data(), out.re.data(), out.im.data(), n);
            collect(out);
            break;
        case Form::mulAdd2First:
            k.zvMulAdd2(a.re.data(), a.im.data(), std::vector<T>(n, otherFactor.re).data(),
                        std::vector<T>(n, otherFactor.im).data(), c.re.data(), c.im.data(), out.re.data(),
                        out.im.data(), other.re.data(), other.im.data(), n);
            collect(out);
            break;
        default:
            k.zvMulAdd2(a.re.data(), a.im.data(), b.re.data(), b.im.data(), c.re.data(), c.im.data(), other.re.data(),
                        other.im.data(), out.re.data(), out.im.data(), n);
            collect(out);
            break;
        }
        intact = a.intact() && b.intact() && c.intact() && out.intact() && other.intact();
    }
    EXPECT_TRUE(intact) << "an array written outside its elements";
    return results;
}

// Runs form f in every variant, at one element and at more than the widest main steps, on and
// off the alignment grid: element i must be expected(variant, whether i lies in the variant's
// main part).
template <typename T>
void expectForm(Form f, Cx<T> x, Cx<T> y, Cx<T> z, const std::function<Cx<T>(const Variant&, bool mainPart)>& expected)
{
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : krn_test::kWorkedLengths)
            for (unsigned int offset : {0u, 1u})
            {
                SCOPED_TRACE(::testing::Message()
                             << nameOf(f) << ", " << k.variant.name << " n " << n << " offset " << offset);
                const std::optional<Stepped> stepped = steppedOf(f);
                const unsigned int main = stepped ? krn_test::mainPartOf<T>(k.variant, *stepped, n) : n;
                const std::vector<Cx<T>> results = resultsOf(*k.kernels, f, x, y, z, n, offset);
                for (unsigned int i = 0; i < n; ++i)
                {
                    const Cx<T> wanted = expected(k.variant, i < main);
                    ASSERT_TRUE(krn_test::matches(results[i].re, wanted.re) &&
                                krn_test::matches(results[i].im, wanted.im))
                        << "element " << i << " is " << describe(results[i].re) << " + " << describe(results[i].im)
                        << "i, expected " << describe(wanted.re) << " + " << describe(wanted.im) << "i";
                }
            }
}

// q = 1 + 2^-k with q² = 1 + 2^(1-k) + 2^-2k, whose last term is lost when q² is rounded on its
// own (k = 12 for float, 27 for double).
template <typename T>
constexpr int kHalf = sizeof(T) == sizeof(float) ? 12 : 27;

template <typename T>
T q()
{
    return T(1) + std::ldexp(T(1), -kHalf<T>);
}
template <typename T>
T qSquaredRounded()
{
    return T(1) + std::ldexp(T(1), 1 - kHalf<T>);
}
template <typename T>
T qSquaredError()
{
    return std::ldexp(T(1), -2 * kHalf<T>);
}

TYPED_TEST(ComplexWorkedValues, ProductIsTheSameInEveryFormAndPosition)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    struct Case
    {
        Cx<T> x;
        Cx<T> separately, fused; // x·x
    };
    // (q + qi)²: the real part q² - rnd(q²) survives only the fused step; the imaginary part is
    // rnd(q²) + rnd(q²) in both. No operand is conjugated: i·i = -1. An infinite real part times
    // the zero imaginary parts gives NaN.
    const Case cases[] = {
        {{q<T>(), q<T>()}, {0, 2 * qSquaredRounded<T>()}, {qSquaredError<T>(), 2 * qSquaredRounded<T>()}},
        {{0, 1}, {-1, 0}, {-1, 0}},
        {{inf<T>(), 0}, {inf<T>(), nan}, {inf<T>(), nan}},
    };
    for (const Case& c : cases)
        for (Form f : kProducts)
            expectForm<T>(f, c.x, c.x, {T(5), T(6)},
                          [&c](const Variant& v, bool) { return v.fma ? c.fused : c.separately; });
}

TYPED_TEST(ComplexWorkedValues, MultiplyAccumulatesRoundTheirMainPartAndTailInTheirOwnOrders)
{
    using T = TypeParam;
    const T big = std::ldexp(T(1), std::numeric_limits<T>::digits);
    const T e = qSquaredError<T>();
    struct Case
    {
        const char* what;
        Cx<T> x, y, z;
        std::function<Cx<T>(Form, bool fused, bool mainPart)> expected;
    };
    const Case cases[] = {
        // The main part takes 1·1 off the accumulator 2^p before it adds 1·1 (2^p); the tail adds
        // 1·1 first, which 2^p swallows (2^p - 1). In every variant and form.
        {"1 + i times 1 + i onto 2^p",
         {1, 1},
         {1, 1},
         {big, 0},
         [big](Form, bool, bool mainPart) {
             return Cx<T>{mainPart ? big : big - 1, 2};
         }},
        // Cancellation in the real part: fused, the main part keeps +(q² - rnd(q²)) and the tail
        // -(q² - rnd(q²)); rounded first, both give 0.
        {"q + qi squared onto 0",
         {q<T>(), q<T>()},
         {q<T>(), q<T>()},
         {0, 0},
         [e](Form, bool fused, bool mainPart) {
             return Cx<T>{fused ? (mainPart ? e : -e) : T(0), 2 * qSquaredRounded<T>()};
         }},
        // The imaginary part q·q - rnd(q²) of the split main part fuses both products into the
        // accumulator; the interleaved main part and every tail round q·q first.
        {"qi times q + 3i onto -rnd(q²)i",
         {0, q<T>()},
         {q<T>(), 3},
         {0, -qSquaredRounded<T>()},
         [e](Form f, bool fused, bool mainPart) {
             const bool split = f != Form::mulAddInterleaved;
             return Cx<T>{-3 * q<T>(), fused && mainPart && split ? e : T(0)};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (Form f : kAccumulations)
            expectForm<T>(f, c.x, c.y, c.z,
                          [&c, f](const Variant& v, bool mainPart) { return c.expected(f, v.fma, mainPart); });
    }
}

// Where zvMulAdd2's first accumulator is b itself (which callers must not do), the wide main
// part reads b before it stores, and the wide tail stores the first accumulator before it reads
// b for the second: (2 + 1·3)·3. The reference reads every operand of an element first.
TYPED_TEST(ComplexWorkedValues, MulAdd2TailFinishesTheFirstAccumulatorBeforeTheSecondProduct)
{
    using T = TypeParam;
    for (const VariantKernels& k : runnableKernels())
        for (unsigned int n : krn_test::kWorkedLengths)
        {
            if (k.variant.alignment == 16)
                continue;
            SCOPED_TRACE(::testing::Message() << k.variant.name << " n " << n);
            std::vector<T> ar(n, 1), ai(n, 0), br(n, 2), bi(n, 0), cr(n, 3), ci(n, 0), out2r(n, 0), out2i(n, 0);
            k.kernels->zvMulAdd2(ar.data(), ai.data(), br.data(), bi.data(), cr.data(), ci.data(), br.data(), bi.data(),
                                 out2r.data(), out2i.data(), n);
            const unsigned int main = krn_test::mainPartOf<T>(k.variant, Stepped::mulAdd2, n);
            for (unsigned int i = 0; i < n; ++i)
            {
                EXPECT_EQ(br[i], T(5)) << i;
                EXPECT_EQ(out2r[i], i < main ? T(6) : T(15)) << i;
            }
        }
}

// Interleaved values split into parts over every kind of overlap of the three ranges, and over
// ranges apart: the result of the loop that copies re[i] and then im[i] for i upwards.
TYPED_TEST(ComplexWorkedValues, PartsOfOverlappingArraysFollowThePlainLoop)
{
    using T = TypeParam;
    constexpr unsigned int n = 67;
    // Where re and im start, in elements from the start of the interleaved values.
    const std::pair<unsigned int, unsigned int> placements[] = {
        {2 * n, 3 * n}, {0, 2 * n},     {1, 2 * n},     {n, 2 * n},         {2 * n, 0},
        {2 * n, 1},     {2 * n, n + 3}, {3, 2 * n + 5}, {2 * n, 2 * n - 9},
    };
    for (const auto& [re, im] : placements)
        for (bool records : {false, true})
            for (const VariantKernels& k : runnableKernels())
            {
                SCOPED_TRACE(::testing::Message()
                             << k.variant.name << " re at " << re << " im at " << im << (records ? " records" : ""));
                std::vector<T> memory(4 * n);
                for (unsigned int i = 0; i < memory.size(); ++i)
                    memory[i] = T(i) + T(0.5);
                std::vector<T> expected = memory;
                for (unsigned int i = 0; i < n; ++i)
                {
                    expected[re + i] = expected[2 * i];
                    expected[im + i] = expected[2 * i + 1];
                }
                if (records)
                    k.kernels->vComplexToReal(reinterpret_cast<const KRNComplex<T>*>(memory.data()), memory.data() + re,
                                              memory.data() + im, n);
                else
                    k.kernels->vComplexToReal(static_cast<const T*>(memory.data()), memory.data() + re,
                                              memory.data() + im, n);
                EXPECT_EQ(memory, expected);
            }
}
} // namespace

}  // namespace complex_worked_value_tests
