#include "platform/tests/FFTApi.h"
#include "platform/tests/FFTLayouts.h"
#include "platform/tests/FFTReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fft_transforms_test
{

namespace
{
using namespace fft_layouts;

template <class T>
class PlatformFFTTransforms : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PlatformFFTTransforms, Precisions);

constexpr unsigned long maxLog2n = 16;
// Up to this length every output is checked against the O(n^2) sum; above it a sample.
constexpr std::size_t fullCheckLength = 4096;

std::vector<std::size_t> pairsToCheck(std::size_t pairs, std::mt19937& random)
{
    std::vector<std::size_t> ks;
    if (pairs <= fullCheckLength)
    {
        for (std::size_t k = 0; k < pairs; ++k)
            ks.push_back(k);
        return ks;
    }
    ks = {0, 1, 2, pairs / 2 - 1, pairs / 2, pairs / 2 + 1, pairs - 2, pairs - 1};
    std::uniform_int_distribution<std::size_t> any(0, pairs - 1);
    for (int i = 0; i < 12; ++i)
        ks.push_back(any(random));
    return ks;
}

// One transform of an input, known with its exact outputs, run on arrays in any layout.
template <class T>
class Trial
{
public:
    Trial(FFTKind kind, unsigned long log2n, std::mt19937& random)
        : mKind(kind), mLog2n(log2n), mSetup(makeSetup<T>(log2n))
    {
        const std::size_t n = std::size_t{1} << log2n;
        const std::size_t pairs = isReal(kind) ? n / 2 : n;
        std::uniform_real_distribution<T> value(-1, 1);
        for (std::size_t k = 0; k < pairs; ++k)
            mInput.emplace_back(value(random), value(random));
        std::vector<long double> re, im;
        for (const std::complex<T>& v : mInput)
        {
            re.push_back(v.real());
            im.push_back(v.imag());
        }
        const FFTReference reference(kind, n, re, im);
        mChecked = pairsToCheck(pairs, random);
        for (const std::size_t k : mChecked)
            mExpected.push_back(reference.pair(k));
        mRms = reference.outputRms();
    }

    // The largest deviation from the direct DFT relative to the output's RMS; a write outside
    // the output arrays, or any change to an out-of-place input, counts as infinitely wrong.
    double error(const Layout& inLayout, const Layout& outLayout, bool inPlace)
    {
        PlacedSplit<T> in(inLayout, mInput.size());
        for (std::size_t k = 0; k < mInput.size(); ++k)
        {
            in.re(k) = mInput[k].real();
            in.im(k) = mInput[k].imag();
        }
        const std::vector<T> inBefore = in.storage();
        if (inPlace)
            return run(in, in, inBefore);
        PlacedSplit<T> out(outLayout, mInput.size());
        const std::vector<T> outBefore = out.storage();
        const double outError = run(in, out, outBefore);
        return in.storage() == inBefore ? outError : wrong;
    }

private:
    double run(PlacedSplit<T>& in, PlacedSplit<T>& out, const std::vector<T>& outBefore)
    {
        runTransform<T>(mSetup.get(), mKind, mLog2n, in, out);
        const std::vector<ComplexL> values = out.takeValues(outBefore);
        if (out.storage() != outBefore)
            return wrong;
        long double worst = 0;
        for (std::size_t i = 0; i < mChecked.size(); ++i)
        {
            const ComplexL v = values[mChecked[i]];
            worst = std::max(
                {worst, std::abs(v.real() - mExpected[i].real()), std::abs(v.imag() - mExpected[i].imag())});
        }
        return static_cast<double>(worst / mRms);
    }

    static constexpr double wrong = std::numeric_limits<double>::infinity();

    FFTKind mKind;
    unsigned long mLog2n;
    SetupPtr<T> mSetup;
    std::vector<std::complex<T>> mInput;
    std::vector<std::size_t> mChecked;
    std::vector<ComplexL> mExpected;
    long double mRms;
};

// Every entry point in every direction, in place and out of place, at every length, on arrays
// at every offset from FFTW's alignment, at unit and wider strides, with the imaginary arrays
// at various distances from the real ones and the input and output laid out differently.
TYPED_TEST(PlatformFFTTransforms, EveryLengthInEveryLayoutMatchesTheDirectDFT)
{
    std::mt19937 random(2024);
    const std::vector<Layout> layouts = allLayouts();
    for (const FFTKind kind : kinds)
        for (unsigned long log2n = 1; log2n <= maxLog2n; ++log2n)
        {
            Trial<TypeParam> trial(kind, log2n, random);
            for (std::size_t i = 0; i < layouts.size(); ++i)
            {
                const Layout& outLayout = outputLayoutFor(layouts, i);
                for (const bool inPlace : {false, true})
                    EXPECT_LT(trial.error(layouts[i], outLayout, inPlace), FFTApi<TypeParam>::tolerance)
                        << nameOf(kind, inPlace) << " of " << (1ul << log2n) << " points, in: " << describe(layouts[i])
                        << (inPlace ? "" : "; out: " + describe(outLayout));
            }
        }
}
} // namespace

} // namespace fft_transforms_test
