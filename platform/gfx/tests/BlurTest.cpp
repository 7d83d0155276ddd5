#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace blur_test {

namespace
{
using namespace gfx;
using gfxtest::fillPaint;
using gfxtest::Raster;
using gfxtest::strokePaint;

// The Gaussian's integral up to x.
double phi(double x, double sigma)
{
    return 0.5 * (1 + std::erf(x / (sigma * std::sqrt(2.0))));
}

TEST(Blur, RadiusToSigma)
{
    const struct
    {
        float radius, sigma;
    } cases[] = {{0.5f, 0.788675f}, {1, 1.07735f}, {5, 3.38675f}, {10, 6.2735f}, {0, 0}, {-2, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(RadiusToSigma(c.radius), c.sigma, 1e-5f) << "radius " << c.radius;
}

// Alpha along row 20 of a white shape from device x = 100 rightwards, far beyond the canvas
// on the other three sides, blurred.
void expectBlurredStep(float sigma, float deviceSigma, float scale, bool respectTransform)
{
    Raster r(200, 40);
    Canvas& c = r.canvas();
    c.scale(scale, scale);
    Paint p = fillPaint(0xFFFFFFFFu);
    p.maskFilter = MaskFilter::Blur(sigma, respectTransform);
    c.drawRect(Rect::MakeLTRB(100 / scale, -100, 400, 400), p);
    for (int x = 0; x < 200; ++x)
        ASSERT_NEAR(r.alphaAt(x, 20), 255 * phi(x + 0.5 - 100, deviceSigma), 2.0)
            << "sigma " << sigma << " scale " << scale << " column " << x;
}

TEST(Blur, StepEdgeFollowsTheGaussianIntegral)
{
    // Deviations of the blur radii 1, 5 and 10; the last is done by boxes.
    for (const float sigma : {1.07735f, 3.38675f, 6.2735f})
        expectBlurredStep(sigma, sigma, 1, true);
    // Box blurs across their range of deviations.
    for (const float sigma : {4.0f, 5.0f, 8.0f, 12.0f, 20.0f})
        expectBlurredStep(sigma, sigma, 1, true);
}

TEST(Blur, DeviationFollowsTheTransformWhenAsked)
{
    expectBlurredStep(1.5f, 3.0f, 2, true);
    expectBlurredStep(1.5f, 1.5f, 2, false);
}

TEST(Blur, BlurredStrokeSpreadsTheLineEvenly)
{
    // The left side of a stroked rectangle: a band of width 2 centred on x = 50.
    Raster r(100, 40);
    Paint p = strokePaint(0xFFFFFFFFu, 2);
    const float sigma = RadiusToSigma(1);
    p.maskFilter = MaskFilter::Blur(sigma);
    r.canvas().drawRect(Rect::MakeLTRB(50, -100, 150, 200), p);
    for (int x = 40; x < 60; ++x)
    {
        const double centre = x + 0.5 - 50;
        EXPECT_NEAR(r.alphaAt(x, 20), 255 * (phi(centre + 1, sigma) - phi(centre - 1, sigma)), 2.0) << "column " << x;
    }
}

TEST(Blur, DropShadowLayerPaintsTheBlurredAlphaBelowTheContent)
{
    // A white square 20 .. 60 whose black shadow (deviation 2) is moved 10 to the right, drawn
    // fully opaque and at half opacity.
    for (const float opacity : {1.0f, 0.5f})
    {
        Raster r(100, 80);
        Canvas& c = r.canvas();
        c.saveLayerDropShadow({10, 0, 2, 2, 0xFF000000u}, opacity);
        c.drawRect(Rect::MakeLTRB(20, 20, 60, 60), fillPaint(0xFFFFFFFFu, false));
        c.restore();
        const double fade = std::floor(opacity * 255 + 0.5) / 255;
        EXPECT_NEAR(r.at(40, 40) >> 24, 255 * fade, 1);
        EXPECT_NEAR(gfxtest::channelR(r.at(40, 40)), 255 * fade, 1); // the content is on top
        for (int x = 0; x < 100; ++x)
        {
            if (x >= 20 && x < 60)
                continue;
            const double cx = x + 0.5;
            const double shadow = phi(cx - 30, 2) - phi(cx - 70, 2);
            EXPECT_NEAR(r.alphaAt(x, 40), 255 * fade * shadow, 2.0) << "column " << x << " opacity " << opacity;
            EXPECT_EQ(gfxtest::channelR(r.at(x, 40)), 0u) << "column " << x;
        }
    }
}
} // namespace

}  // namespace blur_test
