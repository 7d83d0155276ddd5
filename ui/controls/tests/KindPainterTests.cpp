// The slider's and the toggle's painters on raster surfaces, over the product's own artwork:
// the Amount thumb in the theme's accent colour where its value puts it, the Safe Gain outline
// around the selected button. Each test saves what it drew under test-output/ui-controls.

#include "ui/controls/tests/ControlTestSupport.h"

#include "platform/gfx/tests/Raster.h"
#include "ui/controls/ZebSlider.h"
#include "ui/controls/ZebToggle.h"
#include "ui/controls/ZebTogglePainter.h"
#include "ui/controls/tests/AnimationTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kind_painter_tests {

namespace
{
constexpr unsigned amount = 1, safeGain = 17;

std::uint8_t unpremultiplied(unsigned channel, unsigned alpha)
{
    return static_cast<std::uint8_t>(alpha == 0 ? 0 : channel * 255 / alpha);
}

// Paints frames, each after the control's frame update, until no animation runs any more.
void paintControl(juce::ZebControl& control, gfxtest::Raster& raster, const std::string& name)
{
    const auto& animations = control.getPainter().animations;
    for (int frame = 0; frame < 1000; ++frame)
    {
        control.updateFrame(true);
        raster.canvas().clear(gfx::kColorTransparent);
        control.getPainter().paint(&raster.canvas());
        if (std::none_of(animations.begin(), animations.end(),
                         [](const SketchTransition& a) { return a.running.load() || a.finished.load(); }))
            break;
    }
    RGBAImage image{raster.width, raster.height, {}};
    for (const std::uint32_t px : raster.pixels)
    {
        const unsigned a = px >> 24;
        image.pixels.push_back({unpremultiplied(gfxtest::channelR(px), a), unpremultiplied(gfxtest::channelG(px), a),
                                unpremultiplied(gfxtest::channelB(px), a), static_cast<std::uint8_t>(a)});
    }
    saveTestImage(image, name);
}

void expectColour(std::uint32_t px, const ColourRGB& colour)
{
    const ColourBytes c = colourBytes(colour);
    EXPECT_EQ(px >> 24, 255u);
    EXPECT_EQ(gfxtest::channelR(px), c.red);
    EXPECT_EQ(gfxtest::channelG(px), c.green);
    EXPECT_EQ(gfxtest::channelB(px), c.blue);
}
} // namespace

// Amount at 100 % of 0..150: the 40 x 20 thumb centred at (30, 18 + 78 / 3) = (30, 44).
TEST(KindPainter, TheAmountSliderDrawsItsThumbInTheThemesAccentColour)
{
    ControlHost host;
    juce::ZebSlider slider(host.parameter(amount), amount, 0, 40, host.environment());
    slider.setBounds(0, 36, 60, 129);
    slider.refreshEnabledState();
    for (const std::int32_t theme : {0, 1})
    {
        SCOPED_TRACE(theme);
        slider.setLanguageAndTheme(0, theme, true);
        settleValueAnimation(slider);
        gfxtest::Raster raster(60, 129);
        paintControl(slider, raster, theme == 1 ? "dark" : "light");
        const ParameterSpec& spec = parameterSpecs[amount];
        expectColour(raster.at(11, 44), theme == 1 ? spec.darkColour : spec.lightColour);
        expectColour(raster.at(13, 35), theme == 1 ? spec.darkColour : spec.lightColour);
        EXPECT_NE(raster.at(30, 30), raster.at(30, 44)) << "above the thumb";
    }
}

// The Safe Gain toggle at its place in the window, in English and the light theme, settled.
struct SafeGainToggle
{
    SafeGainToggle()
    {
        toggle.setBounds(520, 288, 108, 72);
        toggle.refreshEnabledState();
        toggle.setLanguageAndTheme(0, 0, true);
        settleValueAnimation(toggle);
    }

    ControlHost host;
    juce::ZebToggle toggle{host.parameter(safeGain), safeGain, parameterSpecs[safeGain].valueRects, host.environment()};
};

// Safe Gain "Off" selected: its button (18, 19, 33, 22) outlined 2 pixels wide at alpha 0xBF.
TEST(KindPainter, TheSafeGainToggleOutlinesTheSelectedButton)
{
    SafeGainToggle fixture;
    juce::ZebToggle& toggle = fixture.toggle;
    gfxtest::Raster raster(108, 72);
    paintControl(toggle, raster, "off");

    const ColourBytes accent = colourBytes(parameterSpecs[safeGain].lightColour);
    // On the outline's left edge, halfway down: the accent over whatever lies below.
    const std::uint32_t edge = raster.at(17, 30);
    EXPECT_GE(edge >> 24, 0xBFu);
    EXPECT_NEAR(unpremultiplied(gfxtest::channelB(edge), edge >> 24), accent.blue, 40);
    // The other button is not outlined.
    EXPECT_NE(raster.at(56, 30), edge);
}

// Painted once with its value text and once without: every pixel the text changes lies inside
// the Amount thumb (10, 34, 40, 20) and some do.
TEST(KindPainter, TheValueTextSitsInsideTheThumb)
{
    ControlHost host;
    juce::ZebSlider slider(host.parameter(amount), amount, 0, 40, host.environment());
    slider.setBounds(0, 36, 60, 129);
    slider.refreshEnabledState();
    slider.setLanguageAndTheme(0, 0, true);
    settleValueAnimation(slider);
    ASSERT_NE(slider.getPainter().dataMover.staging.text, nullptr);
    gfxtest::Raster withText(60, 129);
    paintControl(slider, withText, "text");

    slider.getPainter().dataMover.staging.text = nullptr;
    slider.getPainter().publish();
    gfxtest::Raster without(60, 129);
    without.canvas().clear(gfx::kColorTransparent);
    slider.getPainter().paint(&without.canvas());

    int changed = 0;
    for (int y = 0; y < 129; ++y)
        for (int x = 0; x < 60; ++x)
            if (withText.at(x, y) != without.at(x, y))
            {
                ++changed;
                EXPECT_TRUE(x >= 10 && x < 50 && y >= 34 && y < 54) << "(" << x << ", " << y << ")";
            }
    EXPECT_GT(changed, 20);
}

TEST(KindPainter, TheSafeGainToggleDrawsTheLabelOfEachValueAndHidesThemWhileDimmed)
{
    SafeGainToggle fixture;
    juce::ZebToggle& toggle = fixture.toggle;
    gfxtest::Raster raster(108, 72);
    paintControl(toggle, raster, "labels");
    auto& painter = static_cast<juce::ZebToggle::ControlPainter&>(toggle.getPainter());
    ASSERT_EQ(painter.valueArtwork.size(), 2u);
    for (const auto& label : painter.valueArtwork)
    {
        EXPECT_FALSE(label.elements.empty());
        EXPECT_EQ(label.opacity, 1.0f);
    }

    toggle.setModalDimmed(true);
    paintControl(toggle, raster, "dimmed");
    ASSERT_EQ(painter.valueArtwork.size(), 2u);
    EXPECT_EQ(painter.valueArtwork[0].opacity, 0.0f);
}

}  // namespace kind_painter_tests
