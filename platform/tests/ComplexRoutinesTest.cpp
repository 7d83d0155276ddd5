/*
 * Checks the split-complex product and magnitude routines against values from plain formulas or
 * worked out by hand. The product is compared with plainProduct, which is itself checked against
 * one product done by hand. Other cases use strides, with filler values between the elements that
 * would show up in a wrong result.
 */
#include "platform/VectorPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace complex_routines_test {

namespace
{
using namespace vplat;

// Complex numbers with real and imaginary parts in separate arrays of equal length, owning the
// storage that the DSPSplitComplex views point into.
struct Product
{
    std::vector<float> re, im;
};

// (ar br - ai bi) + i (ar bi + ai br), with a conjugated first when asked.
Product plainProduct(const Product& a, const Product& b, bool conjugateA)
{
    Product out{std::vector<float>(a.re.size()), std::vector<float>(a.re.size())};
    for (std::size_t k = 0; k < a.re.size(); ++k)
    {
        const float ai = conjugateA ? -a.im[k] : a.im[k];
        out.re[k] = a.re[k] * b.re[k] - ai * b.im[k];
        out.im[k] = a.re[k] * b.im[k] + ai * b.re[k];
    }
    return out;
}

TEST(ComplexRoutines, SplitProductPlainAndConjugated)
{
    const Product a{{2, -1.5f, 0.25f}, {3, 4, -8}}, b{{5, 0.5f, -2}, {7, -3, 1.25f}};
    for (const int conjugate : {1, -1})
    {
        Product out{std::vector<float>(3), std::vector<float>(3)};
        // Fresh copies for each pass, because the in-place call below overwrites ac.
        Product ac = a, bc = b;
        const DSPSplitComplex za{ac.re.data(), ac.im.data()}, zb{bc.re.data(), bc.im.data()},
            zo{out.re.data(), out.im.data()};
        vDSP_zvmul(&za, 1, &zb, 1, &zo, 1, 3, conjugate);
        // The inputs are small binary fractions, so products and sums are exact in float and can
        // be compared without a tolerance.
        const Product expected = plainProduct(a, b, conjugate == -1);
        EXPECT_EQ(out.re, expected.re) << "conjugate " << conjugate;
        EXPECT_EQ(out.im, expected.im) << "conjugate " << conjugate;

        // In place over the first operand.
        vDSP_zvmul(&za, 1, &zb, 1, &za, 1, 3, conjugate);
        EXPECT_EQ(ac.re, expected.re);
        EXPECT_EQ(ac.im, expected.im);
    }
    // 2 + 3i times 5 + 7i
    EXPECT_EQ(plainProduct(a, b, false).re[0], -11);
    // 2 * 5 - 3 * 7 = -11 and 2 * 7 + 3 * 5 = 29.
    EXPECT_EQ(plainProduct(a, b, false).im[0], 29);
}

TEST(ComplexRoutines, SplitProductAtStrides)
{
    // The nines lie between the strided elements of a, and the zeros of the output must survive at
    // indices 1 to 3.
    std::vector<float> are{1, 9, 2}, aim{1, 9, -1}, bre{3, 4}, bim{0, 1}, ore(5, 0), oim(5, 0);
    const DSPSplitComplex za{are.data(), aim.data()}, zb{bre.data(), bim.data()}, zo{ore.data(), oim.data()};
    vDSP_zvmul(&za, 2, &zb, 1, &zo, 4, 2, 1);
    // (1 + i)(3) = 3 + 3i; (2 - i)(4 + i) = 9 - 2i
    EXPECT_EQ(ore, (std::vector<float>{3, 0, 0, 0, 9}));
    EXPECT_EQ(oim, (std::vector<float>{3, 0, 0, 0, -2}));
}

TEST(ComplexRoutines, Magnitudes)
{
    // Stride 2 skips the nines and leaves (3, -4), (-5, 12) and (0, -2), with magnitudes 5, 13 and
    // 2.
    std::vector<double> re{3, 9, -5, 9, 0}, im{-4, 9, 12, 9, -2};
    const DSPDoubleSplitComplex z{re.data(), im.data()};
    std::vector<double> out(3);
    vDSP_zvabsD(&z, 2, out.data(), 1, 3);
    EXPECT_EQ(out, (std::vector<double>{5, 13, 2}));

    std::vector<float> fre{1e-3f, 0.1f}, fim{2e-3f, -0.7f}, fout(2);
    const DSPSplitComplex zf{fre.data(), fim.data()};
    vDSP_zvabs(&zf, 1, fout.data(), 1, 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(fout[k], std::sqrt(fre[k] * fre[k] + fim[k] * fim[k]));
}
} // namespace

}  // namespace complex_routines_test
