// Biquad design against the textbook: Butterworth pole Qs, the cookbook's second-order
// designs, Linkwitz-Riley sums, shelves, the first-order all-pass, clamps and inversion.
#include "dsp/KRNBiquadDesign.h"
#include "testing/BiquadReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace biquad_design_tests {

namespace
{
using namespace biquad_ref;

// Half of this rate, 24000 Hz, is the upper end of the band; the clamp tests and the shelf checks
// are built on it.
constexpr double kFs = 48000.0;

// Eight sections hold the largest design requested in these tests. The caller owns the storage,
// and the design function returns how many sections it filled.
std::vector<KRNBiquadSection> buffer(unsigned int n = 8)
{
    return std::vector<KRNBiquadSection>(n);
}

// Both sides are normalised first, so sections that differ by a common factor compare as equal. A
// tolerance of 0 demands identical values after that.
void expectSectionNear(const KRNBiquadSection& actual, const KRNBiquadSection& expected, double tolerance)
{
    const KRNBiquadSection a = normalised(actual);
    const KRNBiquadSection e = normalised(expected);
    EXPECT_NEAR(a.b0, e.b0, tolerance);
    EXPECT_NEAR(a.b1, e.b1, tolerance);
    EXPECT_NEAR(a.b2, e.b2, tolerance);
    EXPECT_NEAR(a.a1, e.a1, tolerance);
    EXPECT_NEAR(a.a2, e.a2, tolerance);
}

// The textbook Q of pole pair k of a Butterworth of order n, highest first.
double butterworthQ(unsigned int n, unsigned int k)
{
    // For n = 4 and k = 0 this is 1 / (2·sin(π/8)) = 1.3066. Callers keep k below n / 2, because
    // the real pole of an odd order belongs to no pair.
    return 1.0 / (2.0 * std::sin((2.0 * k + 1.0) * kPi / (2.0 * n)));
}

TEST(BiquadDesign, ButterworthSectionsAreTheCookbookSectionsAtTheTextbookQs)
{
    // Checks the helper against known values first, since the comparisons below depend on it.
    EXPECT_NEAR(butterworthQ(2, 0), 0.7071, 1e-4);
    EXPECT_NEAR(butterworthQ(4, 0), 1.3066, 1e-4);
    EXPECT_NEAR(butterworthQ(4, 1), 0.5412, 1e-4);
    for (const double f : {40.0, 1000.0, 15000.0})
        for (const unsigned int order : {1u, 2u, 3u, 4u, 5u, 8u})
            for (const bool high : {false, true})
            {
                SCOPED_TRACE((high ? "high-pass order " : "low-pass order ") + std::to_string(order) + " at " +
                             std::to_string(f));
                auto s = buffer();
                const unsigned int count = designBiquadCascade(s, high ? ButterworthHighPass : ButterworthLowPass,
                                                               false, kFs, f, 0.0, 0.0, double(order));
                // One section for each pole pair and one more for the real pole of an odd order:
                // order 5 gives 2 + 1 = 3.
                ASSERT_EQ(count, order / 2 + order % 2);
                for (unsigned int k = 0; k < order / 2; ++k)
                    expectSectionNear(
                        s[k],
                        cookbook(high ? Cookbook::HighPass : Cookbook::LowPass, kFs, f, 0, butterworthQ(order, k)),
                        1e-12);
                // The first-order section comes after all the pairs, at index order / 2; for order
                // 1 that is index 0.
                if (order % 2 == 1)
                {
                    // Bilinear first-order section with prewarping.
                    const double K = std::tan(kPi * f / kFs);
                    // Both forms share the denominator, with its pole at (1 − K)/(1 + K). The
                    // low-pass has its zero at half the sample rate, the high-pass at 0 Hz.
                    const KRNBiquadSection firstOrder = high ? KRNBiquadSection{1, -1, 0, 1 + K, K - 1, 0}
                                                             : KRNBiquadSection{K, K, 0, 1 + K, K - 1, 0};
                    expectSectionNear(s[order / 2], firstOrder, 1e-12);
                }
                // Every Butterworth is 3 dB down at its corner.
                EXPECT_NEAR(magnitudeDb(s, count, f, kFs), -3.0103, 1e-3);
            }
}

TEST(BiquadDesign, ButterworthOrderIsTruncatedAndZeroGivesNothing)
{
    auto s = buffer();
    EXPECT_EQ(designBiquadCascade(s, ButterworthLowPass, false, kFs, 1000.0, 0.0, 0.0, 0.0), 0u);
    // 2.9 is cut to 2, not rounded to 3, which would give two sections.
    EXPECT_EQ(designBiquadCascade(s, ButterworthLowPass, false, kFs, 1000.0, 0.0, 0.0, 2.9), 1u);
    expectSectionNear(s[0], cookbook(Cookbook::LowPass, kFs, 1000.0, 0, std::sqrt(0.5)), 1e-12);
    EXPECT_EQ(designBiquadCascade(s, ButterworthHighPass, false, kFs, 1000.0, 0.0, 0.0, 3.0), 2u);
    // The only pole pair of order 3 has Q 1 / (2·sin 30°) = 1.
    expectSectionNear(s[0], cookbook(Cookbook::HighPass, kFs, 1000.0, 0, 1.0), 1e-12);
}

TEST(BiquadDesign, ButterworthGainRaisesTheCornerByItsDecibels)
{
    for (const unsigned int order : {2u, 3u, 4u, 6u})
        for (const double gain : {-6.0, 3.0, 9.0})
        {
            SCOPED_TRACE("order " + std::to_string(order) + " gain " + std::to_string(gain));
            auto s = buffer();
            // A gain of 3 multiplies the corner's amplitude by 2^0.5, about 3.01 dB, which brings
            // it to 0 dB. The order must not matter, so the gain may not act once per section.
            const unsigned int count = designBiquadCascade(s, ButterworthLowPass, false, kFs, 2000.0, gain, 0.0,
                                                           double(order));
            // 20·log10(2^(g/6)) above the plain corner's −3.01 dB.
            EXPECT_NEAR(magnitudeDb(s, count, 2000.0, kFs), -3.0103 + 20.0 * std::log10(std::pow(2.0, gain / 6.0)),
                        1e-3);
            // The gain changes the shape around the corner, not the level at 0 Hz.
            EXPECT_NEAR(magnitudeDb(s, count, 0.0, kFs), 0.0, 1e-9);
        }
}

TEST(BiquadDesign, LinkwitzRileyIsASquaredButterworthWhoseBandsSumFlat)
{
    auto lr = buffer();
    auto bw = buffer();
    // Half of order 1 truncates to a Butterworth of order 0, and so to no sections.
    EXPECT_EQ(designBiquadCascade(lr, LinkwitzRileyLowPass, false, kFs, 1000.0, 0.0, 0.0, 1.0), 0u);

    ASSERT_EQ(designBiquadCascade(lr, LinkwitzRileyLowPass, false, kFs, 1000.0, 0.0, 0.0, 4.0), 2u);
    ASSERT_EQ(designBiquadCascade(bw, ButterworthLowPass, false, kFs, 1000.0, 0.0, 0.0, 2.0), 1u);
    // Order 4 is the order 2 Butterworth twice. Tolerance 0 requires the very same coefficients in
    // both sections.
    expectSectionNear(lr[0], bw[0], 0.0);
    expectSectionNear(lr[1], bw[0], 0.0);

    ASSERT_EQ(designBiquadCascade(lr, LinkwitzRileyHighPass, false, kFs, 1000.0, 0.0, 0.0, 8.0), 4u);
    ASSERT_EQ(designBiquadCascade(bw, ButterworthHighPass, false, kFs, 1000.0, 0.0, 0.0, 4.0), 2u);
    // The Butterworth of order 4 has two sections, and the remainder maps the four to 0, 1, 0, 1:
    // the whole cascade repeated, not each section doubled in place.
    for (unsigned int i = 0; i < 4; ++i)
        expectSectionNear(lr[i], bw[i % 2], 0.0);

    // Order 2 is one cookbook section of Q 0.5 at the frequency as given, above the clamp.
    ASSERT_EQ(designBiquadCascade(lr, LinkwitzRileyLowPass, false, kFs, 23900.0, 0.0, 0.0, 2.0), 1u);
    // 23900 Hz lies above the clamp at 0.99 · 24000 = 23760 Hz, so a clamped corner would fail
    // here.
    expectSectionNear(lr[0], cookbook(Cookbook::LowPass, kFs, 23900.0, 0, 0.5), 1e-12);

    // Low and high bands of orders 4 and 8 are 6 dB down at the crossover and add up to an
    // all-pass; order 2 needs the high band inverted to do the same.
    for (const double order : {2.0, 4.0, 8.0})
    {
        SCOPED_TRACE("order " + std::to_string(order));
        auto low = buffer();
        auto high = buffer();
        const unsigned int nl = designBiquadCascade(low, LinkwitzRileyLowPass, false, kFs, 800.0, 0.0, 0.0, order);
        // The invert argument is true for order 2 alone.
        const unsigned int nh = designBiquadCascade(high, LinkwitzRileyHighPass, order == 2.0, kFs, 800.0, 0.0, 0.0,
                                                    order);
        EXPECT_NEAR(magnitudeDb(low, nl, 800.0, kFs), -6.0206, 1e-3);
        EXPECT_NEAR(magnitudeDb(high, nh, 800.0, kFs), -6.0206, 1e-3);
        // The complex responses are added before the magnitude is taken, so the phases of the two
        // bands have to agree as well as their levels.
        for (const double f : {30.0, 400.0, 800.0, 3000.0, 18000.0})
            EXPECT_NEAR(std::abs(response(low, nl, f, kFs) + response(high, nh, f, kFs)), 1.0, 1e-9) << f;
    }
}

TEST(BiquadDesign, ShelvesFollowTheCookbookWithTheirSlopeLimited)
{
    // Zero is left out because the steepest slope below would divide by zero; it has its own test.
    // 0.01 comes close, where that slope is already in the millions.
    for (const double gain : {-12.0, -0.5, 0.01, 6.0, 15.0})
        for (const bool high : {false, true})
        {
            SCOPED_TRACE((high ? "high shelf " : "low shelf ") + std::to_string(gain));
            const auto kind = high ? HighShelf : LowShelf;
            const auto book = high ? Cookbook::HighShelf : Cookbook::LowShelf;
            auto s = buffer();
            ASSERT_EQ(designBiquadCascade(s, kind, false, kFs, 300.0, gain, 0.7, 0.0), 1u);
            expectSectionNear(s[0], cookbook(book, kFs, 300.0, gain, 0.7), 1e-12);
            // Full gain at one end, none at the other.
            EXPECT_NEAR(magnitudeDb(s, 1, high ? kFs / 2 : 0.0, kFs), gain, 1e-9);
            EXPECT_NEAR(magnitudeDb(s, 1, high ? 0.0 : kFs / 2, kFs), 0.0, 1e-9);

            // A slope beyond the steepest real design gives that design.
            const double A = std::pow(10.0, gain / 40.0);
            // At this slope the square root in the cookbook's shelf formula reaches zero, and
            // beyond it the root would be of a negative number. A gain of 6 gives A = 1.4125 and a
            // limit of about 17.6.
            const double steepest = (A * A + 1) / ((A - 1) * (A - 1));
            auto limited = buffer();
            designBiquadCascade(limited, kind, false, kFs, 300.0, gain, steepest * 4.0, 0.0);
            designBiquadCascade(s, kind, false, kFs, 300.0, gain, steepest, 0.0);
            expectSectionNear(limited[0], s[0], 0.0);
            // One infinite or NaN term is enough to make the sum non-finite, so a single check
            // covers these four coefficients.
            EXPECT_TRUE(std::isfinite(limited[0].a0 + limited[0].b0 + limited[0].b1 + limited[0].b2));
        }
}

TEST(BiquadDesign, ShelfWithGainZeroIsExactlyPassThrough)
{
    for (const unsigned int kind : {LowShelf, HighShelf})
        for (const double q : {0.1, 1.0, 1e9})
        {
            // Filled with nines, so every coefficient that passes below must have been written by
            // the design.
            auto s = std::vector<KRNBiquadSection>(2, KRNBiquadSection{9, 9, 9, 9, 9, 9});
            ASSERT_EQ(designBiquadCascade(s, kind, false, kFs, 500.0, 0.0, q, 0.0), 1u);
            EXPECT_EQ(s[0].b0, 1.0);
            EXPECT_EQ(s[0].b1, 0.0);
            EXPECT_EQ(s[0].b2, 0.0);
            EXPECT_EQ(s[0].a0, 1.0);
            EXPECT_EQ(s[0].a1, 0.0);
            EXPECT_EQ(s[0].a2, 0.0);
        }
}

TEST(BiquadDesign, SingleSectionKindsMatchTheCookbook)
{
    struct Case
    {
        unsigned int kind;
        Cookbook book;
        double scale; // of the numerator
    };
    const double gain = 4.5;
    const double lin = std::pow(10.0, gain / 20.0);
    // The gain of 4.5 dB is passed to all kinds, but the scale of 1 requires the low-pass,
    // high-pass and notch to ignore it. The cookbook's band-pass peaks at 0 dB, so its numerator
    // is scaled by 10^(4.5/20), about 1.68.
    const Case cases[] = {
        {LowPass2, Cookbook::LowPass, 1.0},
        {HighPass2, Cookbook::HighPass, 1.0},
        {Notch, Cookbook::Notch, 1.0},
        {Peak, Cookbook::Peaking, 1.0},
        {BandPass, Cookbook::BandPassPeakGain0dB, lin},
    };
    for (const Case& k : cases)
        for (const double f : {100.0, 5000.0})
        {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + " at " + std::to_string(f));
            auto s = buffer();
            ASSERT_EQ(designBiquadCascade(s, k.kind, false, kFs, f, gain, 2.0, 0.0), 1u);
            KRNBiquadSection expected = cookbook(k.book, kFs, f, gain, 2.0);
            expected.b0 *= k.scale;
            expected.b1 *= k.scale;
            expected.b2 *= k.scale;
            expectSectionNear(s[0], expected, 1e-12);
        }

    auto s = buffer();
    designBiquadCascade(s, Peak, false, kFs, 1000.0, gain, 1.0, 0.0);
    EXPECT_NEAR(magnitudeDb(s, 1, 1000.0, kFs), gain, 1e-9);
    designBiquadCascade(s, BandPass, false, kFs, 1000.0, gain, 1.0, 0.0);
    EXPECT_NEAR(magnitudeDb(s, 1, 1000.0, kFs), gain, 1e-9);
    designBiquadCascade(s, Notch, false, kFs, 1000.0, 0.0, 1.0, 0.0);
    // Compared as a plain magnitude, because the decibels of a perfect null run to minus infinity.
    EXPECT_LT(std::abs(response(s, 1, 1000.0, kFs)), 1e-9);
    ASSERT_EQ(designBiquadCascade(s, Gain, false, kFs, 1000.0, -6.0, 0.0, 0.0), 1u);
    // −6 dB is a factor of about 0.501.
    EXPECT_NEAR(s[0].b0, std::pow(10.0, -6.0 / 20.0), 1e-15);
    EXPECT_EQ(s[0].a0, 1.0);
    EXPECT_EQ(s[0].b1 + s[0].b2 + s[0].a1 + s[0].a2, 0.0);
}

TEST(BiquadDesign, FirstOrderAllPassTurnsFromMinusOneToPlusOne)
{
    for (const double f : {50.0, 1000.0, 20000.0})
    {
        auto s = buffer();
        ASSERT_EQ(designBiquadCascade(s, AllPass1, false, kFs, f, 0.0, 0.0, 0.0), 1u);
        // With both second-order coefficients at zero the section is truly first order.
        EXPECT_EQ(s[0].b2, 0.0);
        EXPECT_EQ(s[0].a2, 0.0);
        // At 0 Hz and at half the sample rate the response of a real filter is real, so its real
        // part is the whole value, sign included.
        EXPECT_NEAR(response(s, 1, 0.0, kFs).real(), -1.0, 1e-12);
        EXPECT_NEAR(response(s, 1, kFs / 2, kFs).real(), 1.0, 1e-12);
        for (const double g : {10.0, f, 15000.0})
            EXPECT_NEAR(std::abs(response(s, 1, g, kFs)), 1.0, 1e-12);
        // Bilinear transform of (s − ω)/(s + ω) without prewarping: the quarter turn lies at
        // the frequency whose prewarped value is f.
        const double quarter = kFs / kPi * std::atan(kPi * f / kFs);
        EXPECT_NEAR(std::arg(response(s, 1, quarter, kFs)), kPi / 2, 1e-9);
    }
}

TEST(BiquadDesign, CornerAboveTheLimitIsLoweredOnlyForTheClampedKinds)
{
    // 23976 Hz against a limit of 23760 Hz: above the clamp yet still below half the sample rate,
    // so the unclamped kinds have a valid corner too.
    const double above = 0.999 * kFs / 2;
    const double limit = 0.99 * kFs / 2;
    for (const unsigned int kind :
         {ButterworthLowPass, ButterworthHighPass, LinkwitzRileyLowPass, LowShelf, HighShelf, Peak})
    {
        SCOPED_TRACE("kind " + std::to_string(kind));
        auto high = buffer();
        auto atLimit = buffer();
        const unsigned int n = designBiquadCascade(high, kind, false, kFs, above, 6.0, 0.7, 4.0);
        designBiquadCascade(atLimit, kind, false, kFs, limit, 6.0, 0.7, 4.0);
        // A clamped corner must give the same design as asking for the limit directly, in each
        // section used.
        for (unsigned int i = 0; i < n; ++i)
            expectSectionNear(high[i], atLimit[i], 1e-12);
    }
    for (const unsigned int kind : {BandPass, AllPass1, LowPass2, HighPass2, Notch})
    {
        SCOPED_TRACE("kind " + std::to_string(kind));
        auto high = buffer();
        auto atLimit = buffer();
        designBiquadCascade(high, kind, false, kFs, above, 6.0, 0.7, 0.0);
        designBiquadCascade(atLimit, kind, false, kFs, limit, 6.0, 0.7, 0.0);
        // a1 depends on the corner, so a clear difference shows that the corner was kept as given.
        EXPECT_GT(std::abs(normalised(high[0]).a1 - normalised(atLimit[0]).a1), 1e-6);
    }
}

TEST(BiquadDesign, InvertNegatesOnlyTheNumeratorOfTheFirstSection)
{
    for (unsigned int kind = 0; kind <= 13; ++kind)
    {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Distinct numbers in all eight sections, so the comparison also covers those behind the
        // design, which must stay the same in both buffers.
        auto plain = std::vector<KRNBiquadSection>(8, KRNBiquadSection{2, 3, 4, 5, 6, 7});
        auto inverted = plain;
        const unsigned int n = designBiquadCascade(plain, kind, false, kFs, 700.0, 3.0, 0.8, 6.0);
        EXPECT_EQ(designBiquadCascade(inverted, kind, true, kFs, 700.0, 3.0, 0.8, 6.0), n);
        for (unsigned int i = 0; i < 8; ++i)
        {
            // The sign applies to section 0 alone, since negating one section inverts the whole
            // cascade and a second would cancel it. It is expected for kind 13 as well: nothing is
            // designed there, yet 2, 3, 4 become −2, −3, −4.
            const double sign = i == 0 ? -1.0 : 1.0;
            EXPECT_EQ(inverted[i].b0, sign * plain[i].b0);
            EXPECT_EQ(inverted[i].b1, sign * plain[i].b1);
            EXPECT_EQ(inverted[i].b2, sign * plain[i].b2);
            EXPECT_EQ(inverted[i].a0, plain[i].a0);
            EXPECT_EQ(inverted[i].a1, plain[i].a1);
            EXPECT_EQ(inverted[i].a2, plain[i].a2);
        }
        if (kind == 13)
        {
            // An unknown kind designs nothing and leaves the buffer as it was.
            EXPECT_EQ(n, 0u);
            EXPECT_EQ(plain[0].b0, 2.0);
            EXPECT_EQ(plain[0].a2, 7.0);
        }
    }
}

TEST(BiquadDesign, SinglePrecisionTwinAgreesToItsAccuracy)
{
    // 30000 Hz is within range because this test runs at 96000 Hz. Kind 13 is included, so both
    // versions must agree on designing nothing.
    for (unsigned int kind = 0; kind <= 13; ++kind)
        for (const double f : {60.0, 2500.0, 30000.0})
        {
            SCOPED_TRACE("kind " + std::to_string(kind) + " at " + std::to_string(f));
            auto d = buffer();
            std::vector<KRNBiquadSectionFloat> s(8);
            const unsigned int n = designBiquadCascade(d, kind, false, 96000.0, f, -4.0, 0.9, 5.0);
            ASSERT_EQ(designBiquadCascade(s, kind, false, 96000.0f, float(f), -4.0f, 0.9f, 5.0f), n);
            for (unsigned int i = 0; i < n; ++i)
            {
                // Widened to double before normalising, so the division adds no single-precision
                // rounding of its own.
                const KRNBiquadSection single = normalised({s[i].b0, s[i].b1, s[i].b2, s[i].a0, s[i].a1, s[i].a2});
                // Coefficients agree to single precision, relative to the section's scale.
                const KRNBiquadSection reference = normalised(d[i]);
                // Never below 1, so small numerators are held to an absolute tolerance while large
                // ones get room in proportion: a b0 of 10 may differ by 2e-4.
                const double scale = std::max(
                    {1.0, std::abs(reference.b0), std::abs(reference.b1), std::abs(reference.b2)});
                EXPECT_NEAR(single.b0, reference.b0, 2e-5 * scale);
                EXPECT_NEAR(single.b1, reference.b1, 2e-5 * scale);
                EXPECT_NEAR(single.b2, reference.b2, 2e-5 * scale);
                // No scale here: in a stable normalised section a1 stays within ±2 and a2 within
                // ±1.
                EXPECT_NEAR(single.a1, reference.a1, 2e-5);
                EXPECT_NEAR(single.a2, reference.a2, 2e-5);
            }
        }
}
} // namespace

}  // namespace biquad_design_tests
