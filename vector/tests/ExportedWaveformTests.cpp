// Edge values of the exported waveforms and windows: square, pulse, triangle and raised-cosine
// waves at their corners, and the periodic Hann window in both scalings.

#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace exported_waveform_tests {

namespace
{
using namespace krn_export_test;

template <typename T>
class ExportedWaveforms : public ExportTest<T>
{
};
TYPED_TEST_SUITE(ExportedWaveforms, RealTypes);

// A wave at (phase, value) points, all in one array.
template <typename T>
void expectWave(const char* name, std::function<void(T* x, T* out, unsigned int n)> wave,
                const std::vector<std::pair<T, T>>& points)
{
    ArrayCase<T> all{name, wave, {}, {}};
    for (const auto& [x, expected] : points)
    {
        all.x.push_back(x);
        all.expected.push_back(expected);
    }
    expectCase(all);
}

TYPED_TEST(ExportedWaveforms, SquareWave)
{
    using T = TypeParam;
    // 1 for phases strictly between 0.25 and 0.75; at 0.25 the tie of the rounding goes to 0.
    expectWave<T>("vSquareNorm", [](T* x, T* out, unsigned n) { vKRN_vSquareNorm(x, out, n); },
                  {{0, 0},
                   {0.5, 1},
                   {0.9, 0},
                   {0.25, 0},
                   {0.26, 1},
                   {0.74, 1},
                   {0.75, 0},
                   {1.5, 1},
                   {3.1, 0},
                   {-0.5, -T(0)},
                   {-0.9, -1}});
}

TYPED_TEST(ExportedWaveforms, PulseWaveFromTheTriangleAndTheExponent)
{
    using T = TypeParam;
    std::vector<T> x{0, 0.1, 0.25, 0.4, 0.5, 0.3, 0.3, 1.4};
    std::vector<T> e{1, 1, 1, 1, 1, 0.25, 4, 2};
    const std::vector<T> originalX = x, originalE = e;
    std::vector<T> out(x.size());
    vKRN_vSquareNormBiased(x.data(), out.data(), e.data(), static_cast<unsigned int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        // Triangle 2 |x - nearest integer|, raised to e, then to the nearest integer (a tie to
        // the even one).
        const long double tri = 2 * std::fabs(std::remainder(static_cast<long double>(x[i]), 1.0L));
        const long double pulse = std::pow(tri, static_cast<long double>(e[i]));
        EXPECT_EQ(out[i], pulse - std::remainder(pulse, 1.0L)) << "x " << x[i] << ", e " << e[i];
    }
    EXPECT_EQ(x, originalX);
    EXPECT_EQ(e, originalE);
}

TYPED_TEST(ExportedWaveforms, TriangleWaves)
{
    using T = TypeParam;
    expectWave<T>("vTriNorm", [](T* x, T* out, unsigned n) { vKRN_vTriNorm(x, out, n); },
                  {{0, 0}, {0.25, 0.5}, {0.5, 1}, {-0.5, 1}, {3, 0}, {-2.75, 0.5}});
    // Amplitude a, frequency b: a at half-integers of x b.
    expectWave<T>("vTri a 1 b 1", [](T* x, T* out, unsigned n) { vKRN_vTri(x, T(1), T(1), out, n); },
                  {{0.25, 0.5}, {0.5, 1}, {2.5, 1}, {-0.25, 0.5}, {2, 0}});
    expectWave<T>("vTri a 3 b 2", [](T* x, T* out, unsigned n) { vKRN_vTri(x, T(3), T(2), out, n); },
                  {{0.25, 3}, {0.125, 1.5}, {0.5, 0}});
}

TYPED_TEST(ExportedWaveforms, RaisedCosine)
{
    using T = TypeParam;
    const std::vector<T> x{0, 1, 0.5, -0.5, 2, 0.25};
    std::vector<T> out(x.size());
    vKRN_vSineNorm(x.data(), out.data(), static_cast<unsigned int>(x.size()));
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[1], 0, 4 * this->eps);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], 1);
    EXPECT_NEAR(out[4], 0, 4 * this->eps);
    EXPECT_NEAR(out[5], 0.5, 4 * this->eps);
}

TYPED_TEST(ExportedWaveforms, HannWindowIsPeriodic)
{
    using T = TypeParam;
    constexpr T tolerance = 4 * ExportTest<T>::eps;
    struct HannCase
    {
        vKRN_vHann_Type type;
        std::vector<T> four; // n = 4
        long double peak;
    };
    const HannCase cases[] = {
        {vKRN_vHann_Doubled, {0, 1, 2, 1}, 2},
        {vKRN_vHann_Platform, {0, 0.5, 1, 0.5}, 1},
        {static_cast<vKRN_vHann_Type>(-3), {0, 0.5, 1, 0.5}, 1}, // any type but 0 as the platform makes it
    };
    for (const HannCase& c : cases)
    {
        auto four = guarded(std::vector<T>(4, 9));
        vKRN_vHann(four.data(), 4, c.type);
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_NEAR(four[i], c.four[i], tolerance) << "type " << c.type << ", i " << i;
        EXPECT_EQ(four[0], 0);
        EXPECT_TRUE(four.guardsIntact());

        // peak sin^2(pi i / n): the window of n points is one period of n, so it never returns to 0.
        for (unsigned int n : {1u, 7u, 64u})
        {
            auto window = guarded(std::vector<T>(n, 9), 1);
            vKRN_vHann(window.data(), n, c.type);
            for (unsigned int i = 0; i < n; ++i)
            {
                const long double s = std::sin(std::numbers::pi_v<long double> * i / n);
                EXPECT_NEAR(window[i], c.peak * s * s, tolerance) << "type " << c.type << ", n " << n << ", i " << i;
            }
            EXPECT_TRUE(window.guardsIntact());
        }
    }
    auto none = guarded(std::vector<T>{});
    vKRN_vHann(none.data(), 0, vKRN_vHann_Doubled);
    EXPECT_TRUE(none.guardsIntact());
}
} // namespace

}  // namespace exported_waveform_tests
