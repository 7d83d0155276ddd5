// Colours to hue, saturation and lightness and back, as the widgets derive their colours.

#include "ui/sketches/ColorHSL.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
void expectColour(const SketchRGBA& actual, const SketchRGBA& expected)
{
    EXPECT_NEAR(actual.red, expected.red, 1e-4f);
    EXPECT_NEAR(actual.green, expected.green, 1e-4f);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-4f);
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-4f);
}
} // namespace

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
        expectColour(fromHSL(hsl, 1.0f), c.colour);
    }
}

TEST(ColorConversion, FullSaturationOfTheStereoFieldColour)
{
    SketchHSL hsl = toHSL({26.0f / 255.0f, 79.0f / 255.0f, 133.0f / 255.0f, 1.0f});
    hsl.saturation = 1.0f;
    expectColour(fromHSL(hsl, 1.0f), {0.0f, 0.30885f, 0.62353f, 1.0f});
    // Not a number: the grey m = l - c / 2 with c = (1 - |2l - 1|) x saturation = 0.3.
    expectColour(fromHSL({std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.3f}, 1.0f), {0.15f, 0.15f, 0.15f, 1.0f});
    expectColour(fromHSL({360.0f, 1.0f, 0.5f}, 1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
}
