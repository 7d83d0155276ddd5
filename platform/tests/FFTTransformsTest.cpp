#include "platform/tests/FFTApi.h"
#include "platform/tests/FFTReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
template <class T>
class FFTTransforms : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FFTTransforms, Precisions);

struct TransformCase
{
    const char* name;
    FFTKind kind;
    bool inPlace;
    bool misaligned = false; // arrays one element off FFTW's alignment
};

// Every entry point in every direction it offers, in place and out of place. Each length runs
// the way its precision's table gives it (packed, split, in halves or in quarters); where that is
// split, misaligned arrays and in-place complex calls fall back to packed, so those lengths are
// checked both ways.
constexpr TransformCase transformCases[] = {
    {"zript forward", FFTKind::realForward, true},
    {"zropt forward", FFTKind::realForward, false},
    {"zropt forward, misaligned", FFTKind::realForward, false, true},
    {"zropt inverse", FFTKind::realInverse, false},
    {"zript inverse", FFTKind::realInverse, true},
    {"zropt inverse, misaligned", FFTKind::realInverse, false, true},
    {"zopt forward", FFTKind::complexForward, false},
    {"zopt inverse", FFTKind::complexInverse, false},
    {"zopt forward, in == out", FFTKind::complexForward, true},
    {"zopt inverse, misaligned", FFTKind::complexInverse, false, true},
};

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

template <class T>
void runTransform(typename FFTApi<T>::Setup setup, const TransformCase& c, unsigned long log2n,
                  const typename FFTApi<T>::Split& in, const typename FFTApi<T>::Split& out)
{
    using Api = FFTApi<T>;
    const vplat::FFTDirection direction =
        (c.kind == FFTKind::realForward || c.kind == FFTKind::complexForward) ? vplat::kFFTDirection_Forward
                                                                                : vplat::kFFTDirection_Inverse;
    if (!isReal(c.kind))
        Api::zopt(setup, &in, 1, &out, 1, nullptr, log2n, direction);
    else if (c.inPlace)
        Api::zript(setup, &out, 1, nullptr, log2n, direction);
    else
        Api::zropt(setup, &in, 1, &out, 1, nullptr, log2n, direction);
}

// Largest deviation of the layer's output from the direct DFT, relative to the output's RMS.
template <class T>
double relativeError(const TransformCase& c, unsigned long log2n, std::mt19937& random)
{
    const std::size_t n = std::size_t{1} << log2n;
    const std::size_t pairs = isReal(c.kind) ? n / 2 : n;
    std::uniform_real_distribution<T> value(-1, 1);
    // The vectors' storage has the allocator's 16-byte alignment, FFTW's; the arrays start one
    // element in where they are to be misaligned.
    const std::size_t offset = c.misaligned ? 1 : 0;
    std::vector<T> inRe(pairs + offset), inIm(pairs + offset);
    for (std::size_t k = 0; k < pairs; ++k)
    {
        inRe[k + offset] = value(random);
        inIm[k + offset] = value(random);
    }
    std::vector<T> outRe = inRe, outIm = inIm; // in place transforms start from the input
    typename FFTApi<T>::Split in{inRe.data() + offset, inIm.data() + offset};
    typename FFTApi<T>::Split out{outRe.data() + offset, outIm.data() + offset};
    if (c.inPlace)
        in = out;

    const SetupPtr<T> setup = makeSetup<T>(log2n);
    const FFTReference reference(c.kind, n, std::vector<long double>(inRe.begin() + offset, inRe.end()),
                                 std::vector<long double>(inIm.begin() + offset, inIm.end()));
    runTransform<T>(setup.get(), c, log2n, in, out);

    long double worst = 0;
    for (std::size_t k : pairsToCheck(pairs, random))
    {
        const ComplexL expected = reference.pair(k);
        worst = std::max({worst, std::abs(out.realp[k] - expected.real()), std::abs(out.imagp[k] - expected.imag())});
    }
    return static_cast<double>(worst / reference.outputRms());
}

TYPED_TEST(FFTTransforms, EveryLengthMatchesTheDirectDFT)
{
    std::mt19937 random(2024);
    for (const TransformCase& c : transformCases)
        for (unsigned long log2n = 1; log2n <= maxLog2n; ++log2n)
            EXPECT_LT(relativeError<TypeParam>(c, log2n, random), FFTApi<TypeParam>::tolerance)
                << c.name << " of " << (1ul << log2n) << " points";
}
} // namespace
