/*
 * Pins down how the split-array FFT routines scale, pack, stride and refuse their arguments, in
 * float and in double. A real signal enters as n/2 pairs through toPairs and returns through
 * fromPairs. Lengths are passed as log2 n, which counts reals for the real transforms and complex
 * values for the others, so the same arrays serve a real transform one power of two longer.
 * Results are compared with long double references under a tolerance scaled to their size, with
 * values known in closed form, or exactly with another run. Each test makes its own setup, and the
 * owning pointer destroys it at the end of its scope.
 */
#include "platform/tests/FFTApi.h"
#include "platform/tests/FFTReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fft_conventions_test {

namespace
{
// The helpers are static and keep no state between tests. Test bodies reach them through this->
// and TestFixture:: because the base class depends on the type parameter.
template <class T>
class FFTConventions : public ::testing::Test
{
protected:
    using Api = FFTApi<T>;
    using Split = typename Api::Split;
    using Complex = typename Api::Complex;

    // n reals as n/2 split pairs, the way callers hand a signal to the real transforms.
    static void toPairs(const std::vector<T>& x, std::vector<T>& re, std::vector<T>& im)
    {
        // Sizes the arrays before their pointers are taken below; a later resize would leave z
        // dangling.
        re.assign(x.size() / 2, 0);
        im.assign(x.size() / 2, 0);
        Split z{re.data(), im.data()};
        // The stride of the interleaved side counts reals, so 2 means adjacent pairs: {1, 2, -3,
        // 0.5} becomes re {1, -3} and im {2, 0.5}.
        Api::ctoz(reinterpret_cast<const Complex*>(x.data()), 2, &z, 1, x.size() / 2);
    }

    // The inverse of toPairs. The arrays are only read, but are taken as non-const because Split
    // holds mutable pointers.
    static std::vector<T> fromPairs(std::vector<T>& re, std::vector<T>& im)
    {
        std::vector<T> x(2 * re.size());
        Split z{re.data(), im.data()};
        Api::ztoc(&z, 1, reinterpret_cast<Complex*>(x.data()), 2, re.size());
        return x;
    }

    // Output written at stride 3 into arrays filled with -9: the values between are untouched, and
    // the written ones (all of a short transform, a sample of a long one) match the reference.
    static void expectAtStride3(const std::vector<T>& re, const std::vector<T>& im, const FFTReference& reference)
    {
        // The arrays must hold exactly three elements per pair, as the callers allocate them.
        const std::size_t pairs = re.size() / 3;
        for (std::size_t i = 0; i < 3 * pairs; ++i)
        {
            if (i % 3 == 0)
                continue;
            // A failed ASSERT leaves only this helper, not the calling test, which goes on to its
            // next length.
            ASSERT_TRUE(re[i] == -9 && im[i] == -9) << pairs << " pairs, at " << i;
        }
        // The allowed error grows with the reference's RMS, because rounding error scales with the
        // size of the output.
        const double tolerance = Api::tolerance * static_cast<double>(reference.outputRms());
        const auto check = [&](std::size_t k) {
            EXPECT_NEAR(re[3 * k], static_cast<double>(reference.pair(k).real()), tolerance) << pairs << ", " << k;
            EXPECT_NEAR(im[3 * k], static_cast<double>(reference.pair(k).imag()), tolerance) << pairs << ", " << k;
        };
        // With 16 pairs each one is checked; with 256 the step of 61 picks 0, 61, 122, 183 and
        // 244. The step is odd, so the samples do not all share one position within a power-of-two
        // block.
        for (std::size_t k = 0; k < pairs; k += pairs <= 64 ? 1 : 61)
            check(k);
        // The step of 61 can miss the last pair (255 of 256 above), so it is checked separately.
        check(pairs - 1);
    }

    // The tolerance here is absolute, so callers choose it for the size of their expected values.
    static void expectNear(const std::vector<T>& actual, const std::vector<T>& expected, double tolerance)
    {
        // Stops on a size mismatch, since the loop indexes both vectors by the length of the
        // first.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
    }
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FFTConventions, Precisions);

// A unit impulse has the value 1 in every bin, so any factor in the output is the routine's own
// scaling.
TYPED_TEST(FFTConventions, RealForwardOfAnImpulseIsTwiceItsTransform)
{
    using T = TypeParam;
    std::vector<T> re, im;
    this->toPairs({1, 0, 0, 0, 0, 0, 0, 0}, re, im);
    const SetupPtr<T> setup = makeSetup<T>(3);
    typename TestFixture::Split z{re.data(), im.data()};
    FFTApi<T>::zript(setup.get(), &z, 1, nullptr, 3, vplat::kFFTDirection_Forward);
    // DC in re[0], the value at n/2 in im[0].
    this->expectNear(re, {2, 2, 2, 2}, 1e-6);
    // The 2 is the doubled bin 4, which is real; bins 1 to 3 have no imaginary part.
    this->expectNear(im, {2, 0, 0, 0}, 1e-6);
}

TYPED_TEST(FFTConventions, RealInverseOfTheTrueTransformIsNTimesTheSignal)
{
    using T = TypeParam;
    const std::vector<T> x{0.5, -1, 2, 0.25, -0.75, 1.5, 0, 3};
    // Pack the true transform of x: bin 0 and bin 4 in pair 0, bins 1 to 3 after it.
    const DirectDFT dft(8);
    const std::vector<ComplexL> sequence(x.begin(), x.end());
    std::vector<T> specRe(4), specIm(4);
    for (std::size_t k = 0; k < 4; ++k)
    {
        const ComplexL bin = dft.bin(sequence, k, true);
        specRe[k] = static_cast<T>(bin.real());
        // Bins 0 and 4 of a real signal of 8 have no imaginary part, so both fit in pair 0 without
        // loss. Bins 5 to 7 are conjugates of 3 to 1 and are not stored.
        specIm[k] = static_cast<T>(k == 0 ? dft.bin(sequence, 4, true).real() : bin.imag());
    }
    std::vector<T> outRe(4), outIm(4);
    typename TestFixture::Split in{specRe.data(), specIm.data()}, out{outRe.data(), outIm.data()};
    const SetupPtr<T> setup = makeSetup<T>(3);
    FFTApi<T>::zropt(setup.get(), &in, 1, &out, 1, nullptr, 3, vplat::kFFTDirection_Inverse);

    std::vector<T> expected;
    expected.reserve(x.size());
    // The inverse does not divide by n = 8, so 0.5 comes back as 4 and -1 as -8.
    for (T v : x)
        expected.push_back(8 * v);
    this->expectNear(this->fromPairs(outRe, outIm), expected, 1e-5);
}

TYPED_TEST(FFTConventions, RealRoundTripReturnsTwiceNTimesTheSignal)
{
    using T = TypeParam;
    const std::vector<T> x{1, 2, -3, 0.5, 4, -1, 0, 2, 0.25, -2, 1, 3, -0.5, 0, 1, -1};
    std::vector<T> re, im;
    this->toPairs(x, re, im);
    typename TestFixture::Split z{re.data(), im.data()};
    const SetupPtr<T> setup = makeSetup<T>(4);
    FFTApi<T>::zript(setup.get(), &z, 1, nullptr, 4, vplat::kFFTDirection_Forward);
    FFTApi<T>::zript(setup.get(), &z, 1, nullptr, 4, vplat::kFFTDirection_Inverse);
    std::vector<T> expected;
    expected.reserve(x.size());
    // Forward doubles and the unscaled inverse multiplies by n = 16, so 1 comes back as 32 and 4
    // as 128.
    for (T v : x)
        expected.push_back(32 * v);
    this->expectNear(this->fromPairs(re, im), expected, 1e-4);
}

TYPED_TEST(FFTConventions, ASetupServesEveryShorterLength)
{
    using T = TypeParam;
    const SetupPtr<T> setup = makeSetup<T>(12);
    std::vector<long double> refRe(256), refIm(256);
    std::vector<T> re(256), im(256), outRe(256), outIm(256);
    for (std::size_t k = 0; k < 256; ++k)
    {
        re[k] = static_cast<T>(std::sin(0.37 * static_cast<double>(k)));
        im[k] = static_cast<T>(std::cos(1.3 * static_cast<double>(k)) * 0.5);
        // The reference takes the value already rounded to T, so that input rounding is not
        // counted as transform error.
        refRe[k] = re[k];
        refIm[k] = im[k];
    }
    typename TestFixture::Split in{re.data(), im.data()}, out{outRe.data(), outIm.data()};
    // Runs out of place because the real transform below reuses the same input, which must still
    // match refRe and refIm.
    FFTApi<T>::zopt(setup.get(), &in, 1, &out, 1, nullptr, 8, vplat::kFFTDirection_Forward);
    const FFTReference complexRef(FFTKind::complexForward, 256, refRe, refIm);
    for (std::size_t k = 0; k < 256; ++k)
    {
        EXPECT_NEAR(outRe[k], complexRef.pair(k).real(), FFTApi<T>::tolerance * complexRef.outputRms());
        EXPECT_NEAR(outIm[k], complexRef.pair(k).imag(), FFTApi<T>::tolerance * complexRef.outputRms());
    }

    // A length of 256 reals is 128 pairs, so only the first half of re and im takes part, and the
    // reference is given the same half.
    FFTApi<T>::zript(setup.get(), &in, 1, nullptr, 8, vplat::kFFTDirection_Forward);
    const FFTReference realRef(FFTKind::realForward, 256, {refRe.begin(), refRe.begin() + 128},
                               {refIm.begin(), refIm.begin() + 128});
    for (std::size_t k = 0; k < 128; ++k)
    {
        EXPECT_NEAR(re[k], realRef.pair(k).real(), FFTApi<T>::tolerance * realRef.outputRms());
        EXPECT_NEAR(im[k], realRef.pair(k).imag(), FFTApi<T>::tolerance * realRef.outputRms());
    }
}

TYPED_TEST(FFTConventions, OutOfPlaceTransformsLeaveTheirInputUnchanged)
{
    using T = TypeParam;
    std::vector<T> re(64), im(64);
    for (std::size_t k = 0; k < 64; ++k)
    {
        // The cast comes before the subtraction: k % 7 is unsigned, and 0 - 3 would wrap instead
        // of giving -3.
        re[k] = static_cast<T>(k % 7) - 3;
        im[k] = static_cast<T>(k % 5) * 0.5f;
    }
    const std::vector<T> keptRe = re, keptIm = im;
    std::vector<T> outRe(64), outIm(64);
    typename TestFixture::Split in{re.data(), im.data()}, out{outRe.data(), outIm.data()};
    const SetupPtr<T> setup = makeSetup<T>(7);
    // 2^7 reals and 2^6 complex values are both 64 pairs, so each call covers the whole of the
    // input arrays.
    FFTApi<T>::zropt(setup.get(), &in, 1, &out, 1, nullptr, 7, vplat::kFFTDirection_Inverse);
    FFTApi<T>::zropt(setup.get(), &in, 1, &out, 1, nullptr, 7, vplat::kFFTDirection_Forward);
    FFTApi<T>::zopt(setup.get(), &in, 1, &out, 1, nullptr, 6, vplat::kFFTDirection_Inverse);
    FFTApi<T>::zopt(setup.get(), &in, 1, &out, 1, nullptr, 6, vplat::kFFTDirection_Forward);
    // Compared exactly, since input that is left alone has no rounding to allow for.
    EXPECT_EQ(re, keptRe);
    EXPECT_EQ(im, keptIm);
}

// Lengths that run each way around FFTW in one precision or the other: packed, split, in halves
// and in quarters (the real transforms as their pairs' complex transform in those ways).
constexpr unsigned long stridedLog2ns[] = {4, 8, 12, 13, 14};

TYPED_TEST(FFTConventions, StridedDataIsReadAndWrittenAtItsStride)
{
    using T = TypeParam;
    for (const unsigned long log2n : stridedLog2ns)
    {
        const std::size_t n = std::size_t{1} << log2n;
        // The gaps hold -7 on input, which would spoil the result if read, and -9 on output, which
        // expectAtStride3 looks for.
        std::vector<T> inRe(2 * n, -7), inIm(2 * n, -7), outRe(3 * n, -9), outIm(3 * n, -9);
        std::vector<long double> refRe(n), refIm(n);
        for (std::size_t k = 0; k < n; ++k)
        {
            // Assigns right to left, so the reference gets the value as T holds it; these small
            // integers are exact in both precisions.
            refRe[k] = inRe[2 * k] = static_cast<T>(k % 9) - 4;
            refIm[k] = inIm[2 * k] = static_cast<T>(k * k % 5);
        }
        typename TestFixture::Split in{inRe.data(), inIm.data()}, out{outRe.data(), outIm.data()};
        const SetupPtr<T> setup = makeSetup<T>(log2n);
        FFTApi<T>::zopt(setup.get(), &in, 2, &out, 3, nullptr, log2n, vplat::kFFTDirection_Inverse);
        this->expectAtStride3(outRe, outIm, FFTReference(FFTKind::complexInverse, n, refRe, refIm));
    }
}

// The real transforms' own spectrum step writes (forward) and reads (inverse) at the caller's
// stride where the pairs' transform runs on their own.
TYPED_TEST(FFTConventions, RealTransformsReadAndWriteTheSpectrumAtItsStride)
{
    using T = TypeParam;
    for (const unsigned long pairsLog2n : stridedLog2ns)
    {
        // One more than the listed length, so that the number of pairs is the listed one: 4 gives
        // 32 reals in 16 pairs.
        const unsigned long log2n = pairsLog2n + 1;
        const std::size_t n = std::size_t{1} << log2n, pairs = n / 2;
        std::vector<T> re(pairs), im(pairs), specRe(3 * pairs, -9), specIm(3 * pairs, -9), backRe(pairs), backIm(pairs);
        std::vector<long double> refRe(pairs), refIm(pairs);
        for (std::size_t k = 0; k < pairs; ++k)
        {
            refRe[k] = re[k] = static_cast<T>(std::sin(0.37 * static_cast<double>(k)));
            refIm[k] = im[k] = static_cast<T>(std::cos(1.3 * static_cast<double>(k)) * 0.5);
        }
        typename TestFixture::Split in{re.data(), im.data()}, spectrum{specRe.data(), specIm.data()},
            back{backRe.data(), backIm.data()};
        const SetupPtr<T> setup = makeSetup<T>(log2n);

        FFTApi<T>::zropt(setup.get(), &in, 1, &spectrum, 3, nullptr, log2n, vplat::kFFTDirection_Forward);
        this->expectAtStride3(specRe, specIm, FFTReference(FFTKind::realForward, n, refRe, refIm));

        // Twice the transform, inverted unscaled, is 2n times the signal.
        FFTApi<T>::zropt(setup.get(), &spectrum, 3, &back, 1, nullptr, log2n, vplat::kFFTDirection_Inverse);
        for (std::size_t k = 0; k < pairs; ++k)
        {
            // The expected values carry the factor 2n, so the tolerance does too: 64 times for n =
            // 32.
            ASSERT_NEAR(backRe[k], 2.0 * n * re[k], 2.0 * n * FFTApi<T>::tolerance) << n << ", " << k;
            ASSERT_NEAR(backIm[k], 2.0 * n * im[k], 2.0 * n * FFTApi<T>::tolerance) << n << ", " << k;
        }
    }
}

TYPED_TEST(FFTConventions, BadCallsAreRefused)
{
    using T = TypeParam;
    using Api = FFTApi<T>;
    EXPECT_THROW(Api::create(31, vplat::kFFTRadix2), std::runtime_error);
    EXPECT_THROW(Api::create(4, static_cast<vplat::FFTRadix>(1)), std::runtime_error);

    const SetupPtr<T> setup = makeSetup<T>(4);
    // Has room for the 2^5 values of the oversized calls below, so one that is not refused still
    // stays inside the arrays.
    std::vector<T> re(64), im(64);
    typename TestFixture::Split z{re.data(), im.data()};
    // The setup was made for 2^4, and a setup serves its own length and shorter ones, not 2^5.
    EXPECT_THROW(Api::zript(setup.get(), &z, 1, nullptr, 5, vplat::kFFTDirection_Forward), std::runtime_error);
    EXPECT_THROW(Api::zopt(setup.get(), &z, 1, &z, 1, nullptr, 5, vplat::kFFTDirection_Forward), std::runtime_error);
    EXPECT_THROW(Api::zopt(setup.get(), &z, 1, &z, 1, nullptr, 4, 0), std::runtime_error);
    EXPECT_THROW(Api::zropt(nullptr, &z, 1, &z, 1, nullptr, 4, vplat::kFFTDirection_Forward), std::runtime_error);
}

TYPED_TEST(FFTConventions, SetupsMadeOnSeveralThreadsAtOnceAgree)
{
    using T = TypeParam;
    constexpr unsigned long log2n = 10;
    constexpr std::size_t n = 1 << log2n;
    // Each call makes, uses and destroys its own setup, so on several threads these steps can
    // overlap.
    auto transform = [](std::vector<T>& re, std::vector<T>& im) {
        const SetupPtr<T> setup = makeSetup<T>(log2n);
        typename TestFixture::Split z{re.data(), im.data()};
        FFTApi<T>::zript(setup.get(), &z, 1, nullptr, log2n, vplat::kFFTDirection_Forward);
    };
    std::vector<T> expectedRe(n / 2), expectedIm(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
    {
        expectedRe[k] = static_cast<T>(k % 11);
        expectedIm[k] = static_cast<T>(k % 3);
    }
    // Copied before the next line, which transforms expectedRe and expectedIm in place and turns
    // them from input into expected output.
    std::vector<std::vector<T>> re(4, expectedRe), im(4, expectedIm);
    transform(expectedRe, expectedIm);

    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it; the vectors are shared by reference, but
    // each thread touches only its own element.
    for (std::size_t t = 0; t < re.size(); ++t)
        threads.emplace_back([&, t] { transform(re[t], im[t]); });
    // The results may be read only after the joins, and destroying a thread that is still joinable
    // would end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < re.size(); ++t)
    {
        // No tolerance: the same transform of the same input must give identical values whichever
        // thread made the setup.
        EXPECT_EQ(re[t], expectedRe);
        EXPECT_EQ(im[t], expectedIm);
    }
}
} // namespace

}  // namespace fft_conventions_test
