// Colour interpolation in hue, saturation and lightness, checked against colours worked out by
// hand on the colour wheel.

#include "ui/sketches/ColorHSL.h"

#include <gtest/gtest.h>

namespace
{
void expectColour(const SketchRGBA& got, const SketchRGBA& want)
{
    EXPECT_NEAR(got.red, want.red, 1e-5f);
    EXPECT_NEAR(got.green, want.green, 1e-5f);
    EXPECT_NEAR(got.blue, want.blue, 1e-5f);
    EXPECT_NEAR(got.alpha, want.alpha, 1e-5f);
}
} // namespace

TEST(ColorHSL, InterpolatesAlongTheShorterWayRoundTheHueCircle)
{
    struct Case
    {
        SketchRGBA a, b;
        float t;
        SketchRGBA want;
    };
    const Case cases[] = {
        // Red (0°) to green (120°): yellow halfway.
        {{1, 0, 0, 1}, {0, 1, 0, 1}, 0.5f, {1, 1, 0, 1}},
        // Red (0°) to blue (240°) goes through magenta (300°), not green.
        {{1, 0, 0, 1}, {0, 0, 1, 1}, 0.5f, {1, 0, 1, 1}},
        // Blue to red, a quarter of the way: hue 270°, full saturation, lightness 0.5.
        {{0, 0, 1, 1}, {1, 0, 0, 1}, 0.25f, {0.5f, 0, 1, 1}},
        // Greys interpolate lightness only.
        {{1, 1, 1, 1}, {0, 0, 0, 0}, 0.25f, {0.75f, 0.75f, 0.75f, 0.75f}},
        // Black takes red's hue: lightness 0.25, saturation 0.5.
        {{0, 0, 0, 0.5f}, {1, 0, 0, 1}, 0.5f, {0.375f, 0.125f, 0.125f, 0.75f}},
        // Red to white keeps red's hue: saturation 0.5, lightness 0.75, chroma 0.25.
        {{1, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, {0.875f, 0.625f, 0.625f, 1}},
        // The ends themselves.
        {{0.2f, 0.6f, 0.4f, 0.3f}, {1, 0, 0, 1}, 0.0f, {0.2f, 0.6f, 0.4f, 0.3f}},
        {{1, 0, 0, 1}, {0.2f, 0.6f, 0.4f, 0.3f}, 1.0f, {0.2f, 0.6f, 0.4f, 0.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " from " << c.a.red << "," << c.a.green << "," << c.a.blue);
        expectColour(interpolateColorHSL(c.a, c.b, c.t), c.want);
    }
}

TEST(ColorHSL, EightBitChannelsClampAndRoundToNearest)
{
    EXPECT_EQ(sketchColor({0, 0, 0, 0.5f}), 0x80000000u);
    EXPECT_EQ(sketchColor({1.2f, -0.1f, 0.2f, 1}), 0xffff0033u);
    EXPECT_EQ(sketchColor({0.101961f, 0.309804f, 0.521569f, 0.075f}), 0x131a4f85u);
}
