// The exported complex arithmetic: the packed multiply-accumulate against a scalar reference
// (element 0 as two real products) in all three forms, a packed multiply-accumulate of nothing,
// the products of every form, sums, magnitudes and the (de-)interleaving round trip.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace exported_complex_tests {

namespace
{
using namespace krn_export_test;

// Tests the exported complex functions on split arrays, descriptors of split arrays and
// interleaved elements, for float and double. Products and multiply-accumulates are compared with
// one scalar reference, so all forms must agree with the same numbers within a tolerance; sums,
// magnitudes and layout conversions are compared exactly. Interleaved results are first converted
// back to split arrays, which makes those checks depend on the conversion that the round-trip test
// covers.
template <typename T>
class ExportedComplex : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedComplex, RealTypes);

// Owns the real and imaginary parts as two arrays of equal length. Copies are independent, which
// the tests use to start several calls from the same accumulator.
template <typename T>
struct Split
{
    std::vector<T> re, im;

    // The imaginary part uses a seed 50 higher. The tests pass seeds 1 to 9, so no two parts share
    // a sequence.
    static Split random(unsigned int n, unsigned int seed) { return {operands<T>(n, seed), operands<T>(n, seed + 50)}; }
    // The descriptor only points into the two vectors: it must not outlive this object or a
    // resize. It is not const because the pointers allow writing.
    KRNSplitComplex<T> descriptor() { return {re.data(), im.data()}; }
};

// out + a * b element by element; with packed, element 0 accumulates aRe bRe into re and
// aIm bIm into im, two real products.
template <typename T>
Split<T> multiplyAccumulate(const Split<T>& a, const Split<T>& b, Split<T> out, bool packed)
{
    // out was taken by value, so the caller's accumulator stays unchanged and can serve as the
    // start for the next form.
    for (std::size_t k = 0; k < out.re.size(); ++k)
    {
        // The parts are copied to long double first, so the products are formed with at least the
        // precision of T and the sum is rounded to T once per part.
        const long double ar = a.re[k], ai = a.im[k], br = b.re[k], bi = b.im[k];
        // Only element 0 is special, and only in the packed layout, where its two parts are
        // independent real numbers and must not mix.
        const bool pair = packed && k == 0;
        out.re[k] = static_cast<T>(out.re[k] + (pair ? ar * br : ar * br - ai * bi));
        out.im[k] = static_cast<T>(out.im[k] + (pair ? ai * bi : ar * bi + ai * br));
    }
    return out;
}

template <typename T>
void expectNear(const Split<T>& actual, const Split<T>& expected, const char* what)
{
    // Absolute, because ar * br - ai * bi can cancel to almost zero while its rounding errors keep
    // the size of the products.
    const long double tolerance = 64 * std::numeric_limits<T>::epsilon();
    for (std::size_t k = 0; k < expected.re.size(); ++k)
    {
        EXPECT_NEAR(actual.re[k], expected.re[k], tolerance) << what << ", element " << k;
        EXPECT_NEAR(actual.im[k], expected.im[k], tolerance) << what << ", element " << k;
    }
}

TYPED_TEST(ExportedComplex, PackedMultiplyAccumulateOfTheWorkedExample)
{
    using T = TypeParam;
    // out = 0, a = 2 + 3i, b = 5 + 7i: packed gives 10 + 21i, complex -11 + 29i.
    for (const bool packed : {true, false})
    {
        const std::vector<T> aRe{2, 1}, aIm{3, 0}, bRe{5, 1}, bIm{7, 0};
        std::vector<T> outRe(2, 0), outIm(2, 0);
        vKRN_zvMulAdd(aRe.data(), aIm.data(), bRe.data(), bIm.data(), outRe.data(), outIm.data(), 2, packed);
        EXPECT_EQ(outRe[0], packed ? 10 : -11);
        EXPECT_EQ(outIm[0], packed ? 21 : 29);
        // Element 1 is 1 * 1 in both modes: the packed flag must affect element 0 alone.
        EXPECT_EQ(outRe[1], 1);
    }
}

TYPED_TEST(ExportedComplex, PackedMultiplyAccumulateInEveryForm)
{
    using T = TypeParam;
    // One element is the packed pair alone, two add a single ordinary element, and nine leave room
    // for whole registers and a tail.
    for (unsigned int n : {1u, 2u, 9u})
        for (const bool packed : {true, false})
        {
            Split<T> a = Split<T>::random(n, 1), b = Split<T>::random(n, 2), c = Split<T>::random(n, 3);
            const Split<T> out1 = Split<T>::random(n, 4), out2 = Split<T>::random(n, 5);

            // Each form accumulates into its own copy of out1, since a second call on the same
            // array would add the product twice.
            Split<T> six = out1;
            vKRN_zvMulAdd(a.re.data(), a.im.data(), b.re.data(), b.im.data(), six.re.data(), six.im.data(), n, packed);
            expectNear(six, multiplyAccumulate(a, b, out1, packed), "six arrays");

            Split<T> described = out1;
            // The const applies to the descriptors only; the call still writes through the
            // pointers of dout into described.
            const KRNSplitComplex<T> da = a.descriptor(), db = b.descriptor(), dout = described.descriptor();
            vKRN_zvMulAdd(&da, &db, &dout, n, packed);
            expectNear(described, multiplyAccumulate(a, b, out1, packed), "descriptors");

            Split<T> first = out1, second = out2;
            // Two accumulations share the factor c: the first output gains a * c and the second b
            // * c. Different starting values and factors reveal swapped outputs.
            vKRN_zvMulAdd2(a.re.data(), a.im.data(), b.re.data(), b.im.data(), c.re.data(), c.im.data(),
                           first.re.data(), first.im.data(), second.re.data(), second.im.data(), n, packed);
            expectNear(first, multiplyAccumulate(a, c, out1, packed), "first of two");
            expectNear(second, multiplyAccumulate(b, c, out2, packed), "second of two");
        }
}

// With no element nothing is read or written, not even element 0 of the packed layout: every
// array here is null.
TYPED_TEST(ExportedComplex, PackedMultiplyAccumulateOfNothing)
{
    using T = TypeParam;
    // The typed pointers let the compiler choose the overload, which a bare nullptr could not do.
    const T* in = nullptr;
    T* out = nullptr;
    vKRN_zvMulAdd(in, in, in, in, out, out, 0, true);
    const KRNSplitComplex<T> none{nullptr, nullptr};
    vKRN_zvMulAdd(&none, &none, &none, 0, true);
    vKRN_zvMulAdd2(in, in, in, in, in, in, out, out, out, out, 0, true);
}

TYPED_TEST(ExportedComplex, ProductsInEveryForm)
{
    using T = TypeParam;
    const unsigned int n = 11;
    Split<T> a = Split<T>::random(n, 6), b = Split<T>::random(n, 7);
    // A plain product is the accumulate onto zeros, here without the packed rule because these
    // functions take no such flag.
    const Split<T> expected = multiplyAccumulate(a, b, Split<T>{std::vector<T>(n, 0), std::vector<T>(n, 0)}, false);

    Split<T> six{std::vector<T>(n), std::vector<T>(n)};
    vKRN_zvMul(a.re.data(), a.im.data(), b.re.data(), b.im.data(), six.re.data(), six.im.data(), n);
    expectNear(six, expected, "six arrays");

    Split<T> described{std::vector<T>(n), std::vector<T>(n)};
    const KRNSplitComplex<T> da = a.descriptor(), db = b.descriptor(), dout = described.descriptor();
    vKRN_zvMul(&da, &db, &dout, n);
    expectNear(described, expected, "descriptors");

    // The call overwrites its first factor, so it works on a copy; a is still needed for the
    // interleaved forms below.
    Split<T> inPlace = a;
    KRNSplitComplex<T> dInPlace = inPlace.descriptor();
    vKRN_zvMul(&dInPlace, &db, n);
    expectNear(inPlace, expected, "in place");

    std::vector<KRNComplex<T>> ia(n), ib(n), iout(n);
    for (unsigned int k = 0; k < n; ++k)
    {
        ia[k] = {a.re[k], a.im[k]};
        ib[k] = {b.re[k], b.im[k]};
    }
    vKRN_zvMul(ia.data(), ib.data(), iout.data(), n);
    Split<T> interleaved{std::vector<T>(n), std::vector<T>(n)};
    vKRN_vComplexToReal(iout.data(), interleaved.re.data(), interleaved.im.data(), n);
    expectNear(interleaved, expected, "interleaved");

    // The interleaved multiply-accumulate adds the same products to out.
    vKRN_zvMulAdd(ia.data(), ib.data(), iout.data(), n);
    // iout still held a * b from the multiplication, so it now holds twice the product. That is
    // why the reference starts from expected instead of zeros, and why the accumulate must come
    // after the multiplication.
    vKRN_vComplexToReal(iout.data(), interleaved.re.data(), interleaved.im.data(), n);
    expectNear(interleaved, multiplyAccumulate(a, b, expected, false), "interleaved accumulate");
}

TYPED_TEST(ExportedComplex, SumsAndMagnitudes)
{
    using T = TypeParam;
    // The pairs give whole magnitudes, such as sqrt(9 + 16) = 5 and sqrt(64 + 225) = 17, so the
    // results are compared exactly; the signs must vanish in the squares.
    const std::vector<T> re{3, -5, 0, 8}, im{-4, 12, -2, 15};
    std::vector<T> magnitude(4);
    vKRN_zvAbs(re.data(), im.data(), magnitude.data(), 4);
    EXPECT_EQ(magnitude, (std::vector<T>{5, 13, 2, 17}));

    const std::vector<T> bRe{1, 2, 3, 4}, bIm{-1, -2, -3, -4};
    std::vector<T> sumRe(4), sumIm(4);
    vKRN_zvAdd(re.data(), im.data(), bRe.data(), bIm.data(), sumRe.data(), sumIm.data(), 4);
    EXPECT_EQ(sumRe, (std::vector<T>{4, -3, 3, 12}));
    EXPECT_EQ(sumIm, (std::vector<T>{-5, 10, -5, 11}));
}

// Interleaving and de-interleaving in every form give back the two arrays.
TYPED_TEST(ExportedComplex, InterleaveRoundTrip)
{
    using T = TypeParam;
    const unsigned int n = 13;
    const Split<T> original = Split<T>::random(n, 9);
    std::vector<KRNComplex<T>> interleaved(n);
    vKRN_vRealToComplex(original.re.data(), original.im.data(), interleaved.data(), n);
    for (unsigned int k = 0; k < n; ++k)
    {
        // Changing the layout involves no arithmetic, so the values must match exactly.
        EXPECT_EQ(interleaved[k].re, original.re[k]);
        EXPECT_EQ(interleaved[k].im, original.im[k]);
    }

    Split<T> back{std::vector<T>(n), std::vector<T>(n)};
    vKRN_vComplexToReal(interleaved.data(), back.re.data(), back.im.data(), n);
    EXPECT_EQ(back.re, original.re);
    EXPECT_EQ(back.im, original.im);

    Split<T> described{std::vector<T>(n), std::vector<T>(n)};
    const KRNSplitComplex<T> d = described.descriptor();
    vKRN_vComplexToReal(interleaved.data(), &d, n);
    EXPECT_EQ(described.re, original.re);
    EXPECT_EQ(described.im, original.im);

    Split<T> pairs{std::vector<T>(n), std::vector<T>(n)};
    // Passes the same memory as a flat sequence re, im, re, im. This relies on the two parts lying
    // next to each other without padding, and n still counts complex elements, not scalars.
    vKRN_vComplexToReal(&interleaved[0].re, pairs.re.data(), pairs.im.data(), n);
    EXPECT_EQ(pairs.re, original.re);
    EXPECT_EQ(pairs.im, original.im);
}
} // namespace

}  // namespace exported_complex_tests
