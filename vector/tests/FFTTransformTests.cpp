// The four transform classes: packing and scaling on known signals, every class against a
// direct DFT, round trips over every length, and the scaling variants of each class.
#include "vector/VectorFFT.h"
#include "vector/tests/FFTTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace fft_transform_tests {

namespace
{
using namespace vKRN_FFT;
using namespace fft_test;

// The fixture holds no state and exists only to run the typed tests once per sample type. The
// plain TEST cases below share its name but do not derive from it, so each of them names its own
// sample type.
template <typename T>
class FFTTransforms : public ::testing::Test
{
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FFTTransforms, SampleTypes);

// Loops that double n from 2 up to here cover 16 lengths, 2 to 65536. Beyond 4096 outputs
// checkedIndices samples the bins, so raising this mainly adds the cost of a few direct sums per
// length.
constexpr unsigned int kLongest = 65536;

// Takes its vector by value, so the caller's data stays as it was. The tests compare the result
// with EXPECT_EQ, which is fair because their factors are powers of two: these change only the
// exponent of an ordinary value and add no rounding.
template <typename T>
std::vector<T> scaled(std::vector<T> x, T s)
{
    for (T& v : x)
        v *= s;
    return x;
}

TEST(FFTTransforms, ImpulseThroughTheRealTransforms)
{
    // A unit impulse has the value 1 at every frequency, so the expected numbers are exact and any
    // extra factor shows at once.
    const std::vector<float> impulse = {1, 0, 0, 0, 0, 0, 0, 0};
    Fwd_RtoC<float> forward(8);
    std::vector<float> re(4), im(4);
    forward.execute(impulse.data(), re.data(), im.data());
    EXPECT_EQ(re, (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(im, (std::vector<float>{1, 0, 0, 0})); // im[0]: the value at frequency 4

    // The one-argument form leaves the platform's result, twice the transform.
    forward.execute(impulse.data());
    // The result stays in the transform's own workspace, so it is read here, before the next call
    // on the same object can reuse the buffers.
    const auto& split = forward.workspace().split;
    EXPECT_EQ(std::vector<float>(split.realp, split.realp + 4), (std::vector<float>{2, 2, 2, 2}));
    EXPECT_EQ(std::vector<float>(split.imagp, split.imagp + 4), (std::vector<float>{2, 0, 0, 0}));

    // executeTrue divides by the length: with 8 points each 1 becomes 0.125.
    std::vector<float> trueRe(4), trueIm(4);
    forward.executeTrue(impulse.data(), trueRe.data(), trueIm.data());
    EXPECT_EQ(trueRe, scaled(re, 0.125f));
    EXPECT_EQ(trueIm, scaled(im, 0.125f));

    // The inverse's execute includes the 1/n. At sample 0 the eight ones add up to 8, and 8 / 8
    // restores the impulse exactly; at the other samples they cancel.
    Inv_CtoR<float> inverse(8);
    std::vector<float> back(8);
    inverse.execute(re.data(), im.data(), back.data());
    EXPECT_EQ(back, impulse);
}

TEST(FFTTransforms, ConstantThroughTheComplexTransforms)
{
    // Four ones add up to 4 at frequency 0 and cancel at the other three (at frequency 1: 1 - i -
    // 1 + i). EXPECT_EQ treats -0 and +0 as equal, so the sign of a cancelled zero does not
    // matter.
    const std::vector<double> ones(4, 1.0), zeros(4, 0.0);
    const std::vector<double> four = {4, 0, 0, 0}, one = {1, 0, 0, 0};
    Fwd_CtoC<double> forward(4);
    std::vector<double> re(4), im(4);
    forward.execute(ones.data(), zeros.data(), re.data(), im.data());
    EXPECT_EQ(re, four);
    EXPECT_EQ(im, zeros);
    forward.executeTrue(ones.data(), zeros.data(), re.data(), im.data());
    EXPECT_EQ(re, one);
    EXPECT_EQ(im, zeros);

    Inv_CtoC<double> inverse(4);
    // A lone 4 at frequency 0 gives 4 at every sample; execute then divides by the 4 points, while
    // executeTrue below leaves the 4.
    inverse.execute(four.data(), zeros.data(), re.data(), im.data());
    EXPECT_EQ(re, ones);
    EXPECT_EQ(im, zeros);
    inverse.executeTrue(four.data(), zeros.data(), re.data(), im.data());
    EXPECT_EQ(re, scaled(ones, 4.0)); // unscaled, like executeRaw
}

TEST(FFTTransforms, ScaleOfEachConvention)
{
    // With ScaleInverse the factor 1/n sits on the inverse transforms, here 1/16 = 0.0625, and the
    // forward ones have 1.
    Fwd_RtoC<float> rtoc(16);
    Fwd_CtoC<double> ctoc(16);
    Inv_CtoC<float> ictoc(16);
    Inv_CtoR<double> ictor(16);
    EXPECT_EQ(rtoc.getScale(ScaleInverse), 1.0f);
    EXPECT_EQ(ctoc.getScale(ScaleInverse), 1.0);
    EXPECT_EQ(ictoc.getScale(ScaleInverse), 0.0625f);
    EXPECT_EQ(ictor.getScale(ScaleInverse), 0.0625);
    // Any value but ScaleInverse moves the factor to the forward side; the cast 2 checks that this
    // does not depend on ScaleForward itself. Either way a forward and an inverse scale multiply
    // to 1/16, which is what a round trip needs.
    for (const Scaling other : {ScaleForward, static_cast<Scaling>(2)})
    {
        EXPECT_EQ(rtoc.getScale(other), 0.0625f);
        EXPECT_EQ(ctoc.getScale(other), 0.0625);
        EXPECT_EQ(ictoc.getScale(other), 1.0f);
        EXPECT_EQ(ictor.getScale(other), 1.0);
    }
}

// The one-point complex transform is the identity in both directions.
TEST(FFTTransforms, OnePointComplexTransformIsTheIdentity)
{
    // With one point the sum has a single term and 1/n is 1, so even the scaled inverse must
    // return the input. Different values with opposite signs reveal swapped or conjugated parts.
    const double re = 3, im = -4;
    double outRe = 0, outIm = 0;
    Fwd_CtoC<double>(1).execute(&re, &im, &outRe, &outIm);
    EXPECT_EQ(outRe, 3);
    EXPECT_EQ(outIm, -4);
    Inv_CtoC<double>(1).execute(&re, &im, &outRe, &outIm);
    EXPECT_EQ(outRe, 3);
    EXPECT_EQ(outIm, -4);
}

// Each class's execute against the direct DFT; its other forms against execute, exactly
// (the scalings are powers of two).
TYPED_TEST(FFTTransforms, ForwardRealMatchesTheDirectDFT)
{
    using T = TypeParam;
    // Length 2 is the shortest real transform: its half is 1, so the only packed pair holds x0 +
    // x1 and x0 - x1.
    for (unsigned int n = 2; n <= kLongest; n *= 2)
    {
        const unsigned int half = n / 2;
        const std::vector<T> x = randomValues<T>(n, n);
        Fwd_RtoC<T> fft(n);
        std::vector<T> re(half), im(half);
        fft.execute(x.data(), re.data(), im.data());

        const DirectDFT dft(n);
        const std::vector<ComplexL> signal = exact(x);
        // By Parseval's theorem the unscaled spectrum has sqrt(n) times the rms of the signal. For
        // n = 1024 that is 32 times, and tolerance multiplies it by 10 stages and 8 epsilon.
        const Exact bound = tolerance<T>(n, std::sqrt(Exact(n)) * rms(signal));
        for (unsigned int k : checkedIndices(half))
        {
            // Bin 0 carries the two real values at frequencies 0 and n/2.
            const ComplexL expected = dft.bin(signal, k, true);
            const Exact expectedIm = k == 0 ? dft.bin(signal, half, true).real() : expected.imag();
            const std::string where = std::to_string(k) + " of " + std::to_string(n);
            // ASSERT rather than EXPECT: the first wrong bin ends the test instead of printing
            // thousands of lines.
            ASSERT_TRUE(near(re[k], expected.real(), bound, "re " + where));
            ASSERT_TRUE(near(im[k], expectedIm, bound, "im " + where));
        }

        std::vector<T> otherRe(half), otherIm(half);
        fft.executeRaw(x.data(), otherRe.data(), otherIm.data());
        EXPECT_EQ(otherRe, re);
        EXPECT_EQ(otherIm, im);
        fft.executeTrue(x.data(), otherRe.data(), otherIm.data());
        EXPECT_EQ(otherRe, scaled(re, T(1) / n));
        EXPECT_EQ(otherIm, scaled(im, T(1) / n));
        // Without output arrays the result is left in the workspace at the platform's scale, twice
        // that of execute, hence the factor 2 on both parts.
        fft.execute(x.data());
        const auto& split = fft.workspace().split;
        EXPECT_EQ(std::vector<T>(split.realp, split.realp + half), scaled(re, T(2)));
        EXPECT_EQ(std::vector<T>(split.imagp, split.imagp + half), scaled(im, T(2)));

        // The free function gets a workspace of its own, so agreement with execute cannot come
        // from results left behind in fft.
        FFTData<RealData, T> workspace(n);
        Fwd_RtoC_execute(&workspace, x.data(), otherRe.data(), otherIm.data());
        EXPECT_EQ(otherRe, re);
        EXPECT_EQ(otherIm, im);
    }
}

TYPED_TEST(FFTTransforms, InverseRealMatchesTheDirectDFT)
{
    using T = TypeParam;
    for (unsigned int n = 2; n <= kLongest; n *= 2)
    {
        const unsigned int half = n / 2;
        const std::vector<T> re = randomValues<T>(half, n), im = randomValues<T>(half, n + 1);
        // The direct DFT needs all n bins, so the packed half is mirrored with conjugates. im[0]
        // is random too, and stands for the real value at frequency n/2.
        const std::vector<ComplexL> spectrum = unpacked(re, im);
        Inv_CtoR<T> fft(n);
        std::vector<T> out(n);
        fft.execute(re.data(), im.data(), out.data());

        const DirectDFT dft(n);
        // The inverse sum raises the rms by sqrt(n) and the division by n lowers it again, which
        // leaves rms / sqrt(n).
        const Exact bound = tolerance<T>(n, rms(spectrum) / std::sqrt(Exact(n)));
        // A conjugate-symmetric spectrum has a real signal, so only the real part of the direct
        // sum is compared. The division by n matches execute.
        for (unsigned int m : checkedIndices(n))
            ASSERT_TRUE(near(out[m], dft.bin(spectrum, m, false).real() / n, bound,
                             "sample " + std::to_string(m) + " of " + std::to_string(n)));

        std::vector<T> raw(n), other(n);
        fft.executeRaw(re.data(), im.data(), raw.data());
        EXPECT_EQ(out, scaled(raw, T(1) / n));
        // For the inverse, executeTrue is the unscaled form: its forward partner has already
        // divided by n.
        fft.executeTrue(re.data(), im.data(), other.data());
        EXPECT_EQ(other, raw);
        FFTData<RealData, T> workspace(n);
        // The free function is unscaled as well. It matches executeRaw and not execute, so a
        // caller has to apply the 1/n.
        Inv_CtoR_execute(&workspace, re.data(), im.data(), other.data());
        EXPECT_EQ(other, raw);
    }
}

// Fwd_CtoC (unscaled execute) or Inv_CtoC (execute divided by n).
template <typename T, typename Transform>
void checkComplexAgainstDirectDFT(bool forward)
{
    // Starts at 2 because one point has its own test. The function must return void, since the
    // ASSERT macros leave it with a plain return.
    for (unsigned int n = 2; n <= kLongest; n *= 2)
    {
        const std::vector<T> re = randomValues<T>(n, n), im = randomValues<T>(n, n + 1);
        Transform fft(n);
        std::vector<T> outRe(n), outIm(n);
        fft.execute(re.data(), im.data(), outRe.data(), outIm.data());

        const Exact scale = forward ? 1 : Exact(1) / n;
        const DirectDFT dft(n);
        const std::vector<ComplexL> signal = exact(re, im);
        // The factor 1/n of the inverse shrinks its outputs, so the bound has to shrink with it;
        // otherwise the check would grow n times too lenient.
        const Exact bound = tolerance<T>(n, std::sqrt(Exact(n)) * rms(signal) * scale);
        for (unsigned int k : checkedIndices(n))
        {
            const ComplexL expected = dft.bin(signal, k, forward) * scale;
            const std::string where = std::to_string(k) + " of " + std::to_string(n);
            ASSERT_TRUE(near(outRe[k], expected.real(), bound, "re " + where));
            ASSERT_TRUE(near(outIm[k], expected.imag(), bound, "im " + where));
        }

        // Forward: raw as execute, true divided by n. Inverse: raw and true undo the 1/n.
        const T rawFactor = forward ? T(1) : T(n);
        // For n = 8 the forward true form is execute / 8, while the inverse one is execute * 8.
        const T trueFactor = forward ? T(1) / n : T(n);
        std::vector<T> otherRe(n), otherIm(n);
        fft.executeRaw(re.data(), im.data(), otherRe.data(), otherIm.data());
        EXPECT_EQ(otherRe, scaled(outRe, rawFactor));
        EXPECT_EQ(otherIm, scaled(outIm, rawFactor));
        fft.executeTrue(re.data(), im.data(), otherRe.data(), otherIm.data());
        EXPECT_EQ(otherRe, scaled(outRe, trueFactor));
        EXPECT_EQ(otherIm, scaled(outIm, trueFactor));
    }
}

TYPED_TEST(FFTTransforms, ForwardComplexMatchesTheDirectDFT)
{
    // The flag must agree with the class: it chooses the direction of the direct sum as well as
    // the expected scale factors.
    checkComplexAgainstDirectDFT<TypeParam, Fwd_CtoC<TypeParam>>(true);
}

TYPED_TEST(FFTTransforms, InverseComplexMatchesTheDirectDFT)
{
    checkComplexAgainstDirectDFT<TypeParam, Inv_CtoC<TypeParam>>(false);
}

// Two transforms each add their rounding, hence twice the tolerance, taken at the signal's own rms
// because the result is back at that scale. A failed ASSERT leaves only this function, so the
// caller goes on with its other pairs.
template <typename T>
void expectRoundTrip(const std::vector<T>& original, const std::vector<T>& back, unsigned int n, const char* what)
{
    const Exact bound = 2 * tolerance<T>(n, rms(exact(original)));
    for (unsigned int i = 0; i < n; ++i)
        ASSERT_TRUE(near(back[i], original[i], bound,
                         std::string(what) + " " + std::to_string(i) + " of " + std::to_string(n)));
}

TYPED_TEST(FFTTransforms, RoundTripsRestoreTheSignalAtEveryLength)
{
    using T = TypeParam;
    for (unsigned int n = 2; n <= kLongest; n *= 2)
    {
        const std::vector<T> x = randomValues<T>(n, 2 * n), y = randomValues<T>(n, 2 * n + 1);
        // The real transforms fill only the first n/2 entries of re and im; the full length is for
        // the complex ones.
        std::vector<T> re(n), im(n), backRe(n), backIm(n);

        Fwd_RtoC<T> rtoc(n);
        Inv_CtoR<T> ctor(n);
        rtoc.execute(x.data(), re.data(), im.data());
        ctor.execute(re.data(), im.data(), backRe.data());
        expectRoundTrip(x, backRe, n, "real execute");
        // In this pair the forward transform divides by n and the inverse does not scale, the
        // reverse of the execute pair above.
        rtoc.executeTrue(x.data(), re.data(), im.data());
        ctor.executeTrue(re.data(), im.data(), backRe.data());
        expectRoundTrip(x, backRe, n, "real executeTrue");

        Fwd_CtoC<T> forward(n);
        Inv_CtoC<T> inverse(n);
        forward.execute(x.data(), y.data(), re.data(), im.data());
        inverse.execute(re.data(), im.data(), backRe.data(), backIm.data());
        expectRoundTrip(x, backRe, n, "complex execute re");
        expectRoundTrip(y, backIm, n, "complex execute im");
        forward.executeTrue(x.data(), y.data(), re.data(), im.data());
        // executeRaw is unscaled like the inverse's executeTrue, so it also completes a forward
        // transform that has already divided by n.
        inverse.executeRaw(re.data(), im.data(), backRe.data(), backIm.data());
        expectRoundTrip(x, backRe, n, "complex executeTrue re");
        expectRoundTrip(y, backIm, n, "complex executeTrue im");
    }
}
} // namespace

}  // namespace fft_transform_tests
