// The widgets' one-line labels: where the ink lands for each alignment.

#include "ui/sketches/KRNSketch.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace text_label_tests {

namespace
{
struct Ink
{
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The extent of the pixels the label painted on a transparent 200 x 60 canvas.
Ink labelInk(int alignment, gfx::Rect box, gfx::Rect* answered = nullptr)
{
    std::vector<std::uint32_t> pixels(200 * 60, 0u);
    auto surface = gfx::Surface::MakeRasterDirect(200, 60, pixels.data(), 200 * 4);
    const gfx::Rect result = drawTextLabel(surface->getCanvas(), "808", 0xffffffff, alignment, box, 20.0f);
    if (answered != nullptr)
        *answered = result;
    Ink ink;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if ((pixels[static_cast<std::size_t>(y * 200 + x)] >> 24) > 0x40)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}
} // namespace

TEST(SketchTextLabel, AlignmentPlacesTheInkInTheBox)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const gfx::Rect box = gfx::Rect::MakeLTRB(20.0f, 10.0f, 180.0f, 50.0f);
    gfx::Rect answered;
    const Ink left = labelInk(0, box, &answered);
    const Ink right = labelInk(2, box);
    const Ink centred = labelInk(1, box);

    ASSERT_GE(left.right, 0) << "nothing drawn";
    EXPECT_NEAR(left.left, 20, 3);
    EXPECT_NEAR(right.right, 180, 3);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 100.0, 2.0);
    // Digits stand on the baseline and reach the cap height: centred vertically in the box.
    for (const Ink& ink : {left, right, centred})
        EXPECT_NEAR((ink.top + ink.bottom + 1) / 2.0, 30.0, 1.5);
    // The answered box: the text's width at its baseline, a cap height above it.
    EXPECT_NEAR(answered.width(), static_cast<float>(left.right - left.left + 1), 3.0f);
    EXPECT_NEAR(-answered.top, static_cast<float>(left.bottom - left.top + 1), 2.0f);
    EXPECT_EQ(answered.bottom, 0.0f);
}

}  // namespace text_label_tests
