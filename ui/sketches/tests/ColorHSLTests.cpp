// Colours to hue, saturation and lightness and back, and interpolation between them, checked
// against colours worked out by hand on the colour wheel.

#include "ui/sketches/ColorHSL.h"

#include <gtest/gtest.h>

#include <limits>

namespace color_hsl_tests {

namespace
{
void expectColour(const SketchRGBA& got, const SketchRGBA& want, float tolerance = 1e-5f)
{
    EXPECT_NEAR(got.red, want.red, tolerance);
    EXPECT_NEAR(got.green, want.green, tolerance);
    EXPECT_NEAR(got.blue, want.blue, tolerance);
    EXPECT_NEAR(got.alpha, want.alpha, tolerance);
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

TEST(ColorConversion, HueSectorsIncludingTheWrapBelowRed)
{
    struct Case
    {
        SketchRGBA colour;
        float hue, saturation, lightness;
    };
    // Reference values of the usual HSL definition.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.5f, 1.0f}, 330.0f, 1.0f, 0.5f}, // red largest, blue above green: fmod goes negative
        {{1.0f, 0.5f, 0.0f, 1.0f}, 30.0f, 1.0f, 0.5f},  {{0.25f, 0.75f, 0.25f, 1.0f}, 120.0f, 0.5f, 0.5f},
        {{0.2f, 0.4f, 0.6f, 1.0f}, 210.0f, 0.5f, 0.4f}, {{0.5f, 0.5f, 0.5f, 1.0f}, 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        const SketchHSL hsl = toHSL(c.colour);
        EXPECT_NEAR(hsl.hue, c.hue, 1e-3f);
        EXPECT_NEAR(hsl.saturation, c.saturation, 1e-5f);
        EXPECT_NEAR(hsl.lightness, c.lightness, 1e-5f);
        expectColour(fromHSL(hsl, 1.0f), c.colour, 1e-4f);
    }
}

TEST(ColorConversion, FullSaturationOfTheStereoFieldColour)
{
    SketchHSL hsl = toHSL({26.0f / 255.0f, 79.0f / 255.0f, 133.0f / 255.0f, 1.0f});
    hsl.saturation = 1.0f;
    expectColour(fromHSL(hsl, 1.0f), {0.0f, 0.30885f, 0.62353f, 1.0f}, 1e-4f);
    // Not a number: the grey m = l - c / 2 with c = (1 - |2l - 1|) x saturation = 0.3.
    expectColour(fromHSL({std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.3f}, 1.0f), {0.15f, 0.15f, 0.15f, 1.0f},
                 1e-4f);
    expectColour(fromHSL({360.0f, 1.0f, 0.5f}, 1.0f), {1.0f, 0.0f, 0.0f, 1.0f}, 1e-4f);
}

}  // namespace color_hsl_tests
