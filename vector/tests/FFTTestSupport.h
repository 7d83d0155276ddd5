#pragma once

// Comparisons for the FFT tests against the direct DFT in long double: test signals in exact
// form, the full spectrum behind a packed real one, and an error bound that grows with the
// length as an FFT's rounding does.

#include "testing/DirectDFT.h"
#include "testing/RandomValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fft_test
{
using krn_test::randomValues;
using Exact = long double;

// A complex signal from split parts; no imaginary parts means a real signal.
template <typename T>
std::vector<ComplexL> exact(const std::vector<T>& re, const std::vector<T>& im = {})
{
    std::vector<ComplexL> x(re.size());
    for (std::size_t i = 0; i < re.size(); ++i)
        x[i] = {Exact(re[i]), im.empty() ? 0 : Exact(im[i])};
    return x;
}

// The full spectrum of n points that a packed real spectrum of n/2 pairs stands for.
template <typename T>
std::vector<ComplexL> unpacked(const std::vector<T>& packedRe, const std::vector<T>& packedIm)
{
    const std::size_t half = packedRe.size();
    std::vector<ComplexL> x(2 * half);
    x[0] = Exact(packedRe[0]);
    x[half] = Exact(packedIm[0]);
    for (std::size_t k = 1; k < half; ++k)
    {
        x[k] = {Exact(packedRe[k]), Exact(packedIm[k])};
        x[2 * half - k] = std::conj(x[k]);
    }
    return x;
}

// Every index below `count` up to 4096 outputs; above, the ends, the middle and a random
// sample, so that the direct transform stays affordable.
inline std::vector<unsigned int> checkedIndices(unsigned int count)
{
    std::vector<unsigned int> indices;
    if (count <= 4096)
    {
        for (unsigned int i = 0; i < count; ++i)
            indices.push_back(i);
        return indices;
    }
    indices = {0, 1, 2, count / 2 - 1, count / 2, count / 2 + 1, count - 2, count - 1};
    std::mt19937 generator(count);
    std::uniform_int_distribution<unsigned int> pick(0, count - 1);
    for (int i = 0; i < 16; ++i)
        indices.push_back(pick(generator));
    return indices;
}

inline Exact rms(const std::vector<ComplexL>& x)
{
    Exact sum = 0;
    for (const ComplexL& v : x)
        sum += std::norm(v);
    return std::sqrt(sum / x.size());
}

// What an FFT of n points may deviate in one output whose set has this rms.
template <typename T>
Exact tolerance(unsigned int n, Exact outputRms)
{
    const Exact stages = std::max(1.0, std::log2(double(n)));
    return 8 * std::numeric_limits<T>::epsilon() * stages * outputRms;
}

inline ::testing::AssertionResult near(Exact actual, Exact expected, Exact bound, const std::string& what)
{
    if (std::abs(actual - expected) <= bound)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << double(actual) << " instead of " << double(expected)
                                         << " (bound " << double(bound) << ")";
}
} // namespace fft_test
