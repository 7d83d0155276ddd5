// The thumbs, switch and range bar drawn on raster surfaces, checked against values computed
// here: the thumb shadow's Gaussian, the switch's cut-out ring and muted shade, the bar's mixed
// colours. Each test saves what it drew under test-output/controls.

#include "platform/gfx/tests/Raster.h"
#include "ui/controls/ZebRangeDrawing.h"
#include "ui/controls/ZebSliderDrawing.h"
#include "ui/controls/ZebToggleDrawing.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace control_drawing_tests {

namespace
{
constexpr gfx::Color accent = 0xFF3A7BD5u;

// Straight (not premultiplied) channels of one pixel.
struct Straight
{
    double r, g, b, a;
};

// A raster whose pixels the tests read unpremultiplied and save as an image.
class Raster : public gfxtest::Raster
{
public:
    using gfxtest::Raster::Raster;

    Straight at(int x, int y) const
    {
        const std::uint32_t p = gfxtest::Raster::at(x, y);
        const double a = (p >> 24) & 0xFF;
        const auto un = [a](std::uint32_t c) { return a == 0 ? 0.0 : c * 255.0 / a; };
        return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
    }

    void save(const std::string& suffix = {}) const
    {
        RGBAImage image{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Straight s = at(x, y);
                const auto byte = [](double v) {
                    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
                };
                image.pixels.push_back({byte(s.r), byte(s.g), byte(s.b), byte(s.a)});
            }
        saveTestImage(image, suffix);
    }
};

// The standard normal distribution's share above z.
double above(double z)
{
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

// Blur deviation for a blur radius, as blurs are described: 0.57735 r + 0.5.
double sigmaForRadius(double radius)
{
    return 0.57735 * radius + 0.5;
}

ParameterSpec verticalSpec(std::int32_t style)
{
    ParameterSpec spec = parameterSpecs[1]; // Amount: vertical, value rectangle (0, 18, 60, 78)
    spec.controlStyle = style;
    return spec;
}
} // namespace

// Amount at 0.5: the 40 x 20 thumb spans x 10..50, y 47..67 of the 60 x 129 slider.
TEST(ControlDrawing, TheThumbShadowIsTheGaussianOfItsRadius)
{
    struct Case
    {
        std::int32_t style;
        bool dark;
        double radius;
        double alpha;
    };
    for (const Case& c : {Case{0, false, 6.0, 0x26}, Case{10, true, 2.0, 0xB2}, Case{10, false, 2.0, 0x47}})
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << (c.dark ? " dark" : " light"));
        const ParameterSpec spec = verticalSpec(c.style);
        const juce::ZebSliderGeometry geometry(spec, 0, 40.0f);
        const float h = geometry.thumbHeight;
        const ZebRect thumb{-20.0f, 57.0f - h / 2.0f, 40.0f, h};
        Raster raster(60, 129);
        juce::drawSliderThumb(raster.canvas(), geometry, thumb, 129.0f, accent, c.dark, 0xFF202020u);

        const double sigma = sigmaForRadius(c.radius);
        const double top = 57.0 - h / 2.0;
        for (int y = static_cast<int>(top) - 8; y < static_cast<int>(top); ++y)
        {
            SCOPED_TRACE(testing::Message() << "row " << y);
            const double d = top - (y + 0.5); // distance of the pixel centre above the top edge
            const double expected = c.alpha * (above(d / sigma) - above((d + h) / sigma));
            EXPECT_NEAR(raster.at(30, y).a, expected, 1.5);
        }
        if (c.style == 0)
        {
            const Straight body = raster.at(30, 57);
            EXPECT_EQ(body.a, 255.0);
            EXPECT_NEAR(body.r, 0x3A, 0.5);
            EXPECT_NEAR(body.g, 0x7B, 0.5);
            EXPECT_NEAR(body.b, 0xD5, 0.5);
            raster.save();
        }
    }
}

TEST(ControlDrawing, TheBalanceThumbIsDrawnTilted)
{
    const ParameterSpec& spec = parameterSpecs[9];
    const juce::ZebSliderGeometry geometry(spec, 0, 45.0f);
    Raster raster(250, 80);
    const ZebRect thumb{102.5f, -10.0f, 45.0f, 20.0f}; // the centre at 125, 35
    juce::drawSliderThumb(raster.canvas(), geometry, thumb, 80.0f, accent, false, 0xFF202020u);
    raster.save();
    // Along the thumb's long axis, tilted by -44 degrees: 18 px from the centre lies inside it.
    const double t = -44.0 * 3.14159265358979323846 / 180.0;
    EXPECT_EQ(raster.at(static_cast<int>(125 + 18 * std::cos(t)), static_cast<int>(35 + 18 * std::sin(t))).a, 255.0);
    // Where an upright thumb's corner would be there is only shadow.
    EXPECT_LT(raster.at(104, 27).a, 40.0);
}

// The switch on Safe Gain's two rectangles (18, 19, 33, 22) and (57, 19, 33, 22), drawn over grey.
TEST(ControlDrawing, TheSwitchCutsItsRingOutWhenOffAndTakesTheAccentWhenOn)
{
    const CanvasRect off{18, 19, 33, 22}, on{57, 19, 33, 22};
    for (const bool isOn : {false, true})
    {
        SCOPED_TRACE(isOn ? "on" : "off");
        Raster raster(108, 60);
        raster.canvas().clear(0xFF808080u);
        const CanvasRect& selected = isOn ? on : off;
        const ZebRect knob{selected.x + 2.25f, selected.y + 2.25f, selected.width - 4.5f, selected.height - 4.5f};
        juce::drawSwitch(raster.canvas(), off, on, knob, accent, true, isOn);
        raster.save(isOn ? "on" : "off");

        // The ring: radius (33 - 8.5) / 2 = 12.25 about (18 + 4.25 + 12.25, 19 + 4.25 + 6.75).
        const double cx = 18 + 4.25 + 12.25, cy = 19 + 4.25 + 6.75;
        const Straight ringTop = raster.at(static_cast<int>(cx), static_cast<int>(cy - 12.25));
        // Beside the bar symbol, which lies on the middle of the second rectangle.
        const Straight knobCentre = raster.at(static_cast<int>(knob.x + knob.width / 2) - 5, static_cast<int>(cy));
        if (!isOn)
        {
            EXPECT_LT(ringTop.a, 255.0 * 0.7) << "cut out of the grey";
            // Muted: the accent's hue, a fifth of its saturation, brightness 0.25.
            const double r = 0x3A / 255.0, g = 0x7B / 255.0, b = 0xD5 / 255.0;
            const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
            const double s = (maxC - minC) / maxC / 5.0, v = 0.25;
            const double hue = 60.0 * ((r - g) / (maxC - minC) + 4.0); // blue is the largest channel
            const auto channelAt = [&](double n) {
                const double k = std::fmod(n + hue / 60.0, 6.0);
                return 255.0 * (v - v * s * std::max(0.0, std::min({k, 4.0 - k, 1.0})));
            };
            // The knob fills the "Off" rectangle's highlight while off.
            const Straight muted = raster.at(static_cast<int>(knob.x + knob.width / 2), static_cast<int>(cy));
            EXPECT_NEAR(muted.r, channelAt(5), 1.0);
            EXPECT_NEAR(muted.g, channelAt(3), 1.0);
            EXPECT_NEAR(muted.b, channelAt(1), 1.0);
        }
        else
        {
            EXPECT_EQ(ringTop.a, 255.0);
            EXPECT_GT(ringTop.b, ringTop.r) << "the accent over the grey";
            EXPECT_NEAR(knobCentre.r, 0x3A, 0.5);
            EXPECT_NEAR(knobCentre.b, 0xD5, 0.5);
        }
    }
}

TEST(ControlDrawing, TheRangeBarMixesWhiteAndGreyTowardsTheAccent)
{
    // channel + k (d - c) / 256, per channel.
    const auto mix = [](int base, int k, int towards) { return base + k * (towards - base) / 256; };
    EXPECT_EQ(juce::mixTowards(0xFFFFFFFFu, 127, accent),
              0xFF000000u | static_cast<unsigned>(mix(255, 127, 0x3A)) << 16 |
                  static_cast<unsigned>(mix(255, 127, 0x7B)) << 8 | static_cast<unsigned>(mix(255, 127, 0xD5)));
    EXPECT_EQ(juce::mixTowards(0x80808080u, 166, 0xFF000000u) & 0xFFu, static_cast<unsigned>(mix(128, 166, 0)));

    Raster raster(240, 60);
    const juce::ZebRangePainterData data{{60, 14.5f}, {180, 45.5f}, {60, 24.5f, 180, 35.5f}, accent};
    juce::drawRangeBar(raster.canvas(), data);
    raster.save();
    const Straight inside = raster.at(120, 30);
    EXPECT_NEAR(inside.a, 0x40, 1.0);
    EXPECT_NEAR(inside.r, mix(255, 127, 0x3A), 4.0);
    EXPECT_NEAR(inside.b, mix(255, 127, 0xD5), 4.0);
    // The link from the bar's bottom-left corner to the lower thumb, grey mixed towards the accent.
    const Straight link = raster.at(60, 20);
    EXPECT_EQ(link.a, 255.0);
    EXPECT_NEAR(link.r, mix(128, 166, 0x3A), 2.0);
    EXPECT_EQ(raster.at(30, 30).a, 0.0) << "nothing outside the bar and its links";
}

}  // namespace control_drawing_tests
