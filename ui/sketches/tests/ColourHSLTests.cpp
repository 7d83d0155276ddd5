// Colours in hue, saturation and lightness: the conversions and the interpolation the widgets
// derive their colours with.

#include "ui/sketches/SketchColourHSL.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
void expectColour(const RGBA& actual, const RGBA& expected)
{
    EXPECT_NEAR(actual.red, expected.red, 1e-4f);
    EXPECT_NEAR(actual.green, expected.green, 1e-4f);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-4f);
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-4f);
}
} // namespace

TEST(ColourHSL, HueSectorsIncludingTheWrapBelowRed)
{
    struct Case
    {
        RGBA colour;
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
        const HSL hsl = toHSL(c.colour);
        EXPECT_NEAR(hsl.hue, c.hue, 1e-3f);
        EXPECT_NEAR(hsl.saturation, c.saturation, 1e-5f);
        EXPECT_NEAR(hsl.lightness, c.lightness, 1e-5f);
        expectColour(fromHSL(hsl), c.colour);
    }
}

TEST(ColourHSL, FullSaturationOfTheStereoFieldColour)
{
    HSL hsl = toHSL({26.0f / 255.0f, 79.0f / 255.0f, 133.0f / 255.0f, 1.0f});
    hsl.saturation = 1.0f;
    expectColour(fromHSL(hsl), {0.0f, 0.30885f, 0.62353f, 1.0f});
    // Not a number: the grey m = l - c / 2 with c = (1 - |2l - 1|) x saturation = 0.3.
    expectColour(fromHSL({std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.3f}), {0.15f, 0.15f, 0.15f, 1.0f});
    expectColour(fromHSL({360.0f, 1.0f, 0.5f}), {1.0f, 0.0f, 0.0f, 1.0f});
}

TEST(ColourHSL, InterpolationTakesTheShortWayAndGreyTakesTheOtherHue)
{
    struct Case
    {
        RGBA a, b;
        float t;
        RGBA expected;
    };
    const RGBA red{1.0f, 0.0f, 0.0f, 1.0f};
    const Case cases[] = {
        // A grey first colour takes red's hue: hue 0, saturation 0.5, lightness 0.5.
        {{0.5f, 0.5f, 0.5f, 1.0f}, red, 0.5f, {0.75f, 0.25f, 0.25f, 1.0f}},
        // White takes red's hue: saturation 0.5, lightness 0.75.
        {red, {1.0f, 1.0f, 1.0f, 0.0f}, 0.5f, {0.875f, 0.625f, 0.625f, 0.5f}},
        // Hues 330 and 30 meet at 0 across the wrap, not at 180.
        {{1.0f, 0.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, 0.5f, red},
        // Hues 0 and 120 meet at 60 (yellow).
        {red, {0.0f, 1.0f, 0.0f, 1.0f}, 0.5f, {1.0f, 1.0f, 0.0f, 1.0f}},
        {red, {0.0f, 0.0f, 1.0f, 0.2f}, 0.0f, red},
        {red, {0.0f, 0.0f, 1.0f, 0.2f}, 1.0f, {0.0f, 0.0f, 1.0f, 0.2f}},
    };
    for (const Case& c : cases)
        expectColour(interpolateColorHSL(c.a, c.b, c.t), c.expected);
}

TEST(ColourHSL, BytesClampAndRound)
{
    EXPECT_EQ(colourBytes({1.0f, 1.0f, 1.0f, 0.2f}), 0x33ffffffu);
    EXPECT_EQ(colourBytes({-0.5f, 2.0f, 0.5f, 1.0f}), 0xff00ff80u);
}
