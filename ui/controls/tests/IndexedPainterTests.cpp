// The choice control's own drawing: the selector's arrows and their swelling under the pointer,
// the value box by state with the step flash, and the choice's label.

#include "ui/controls/tests/ControlTestSupport.h"
#include "ui/controls/tests/PaintedPixels.h"

#include "product/ParameterMapping.h"
#include "ui/controls/ZebIndexedControlPainter.h"

#include <gtest/gtest.h>

#include <memory>

namespace indexed_painter_tests {

namespace
{
constexpr unsigned mono = 5, realism = 11;

class IndexedPainterFixture : public ::testing::Test
{
protected:
    juce::ZebIndexedControl& make(unsigned index)
    {
        control = std::make_unique<juce::ZebIndexedControl>(host.parameter(index), index, host.environment());
        return *control;
    }

    juce::ZebIndexedControl::ControlPainter& painter()
    {
        return dynamic_cast<juce::ZebIndexedControl::ControlPainter&>(control->getPainter());
    }

    // The kind's drawing alone, at a plain value, into a raster of the control's size.
    gfxtest::Raster paintKind(float plain, float inactive = 0.0f)
    {
        const ParameterSpec& spec = control->getSpec();
        gfxtest::Raster raster(static_cast<int>(spec.bounds.width), static_cast<int>(spec.bounds.height));
        juce::ZebControl::Painter::Data data;
        data.language = 0;
        data.theme = 0;
        data.value = normalisedValueFromPlain(control->getParameterIndex(), plain);
        data.inactiveAmount = inactive;
        painter().paintKind(&raster.canvas(), data);
        return raster;
    }

    ControlHost host;
    std::unique_ptr<juce::ZebIndexedControl> control;
};
} // namespace

TEST_F(IndexedPainterFixture, TheSelectorsArrowsStandBesideTheValueAndSwellUnderThePointer)
{
    make(realism); // value area x 17 … 199: arrows in x 7 … 11 and 205 … 209
    const gfxtest::Raster plain = paintKind(2);
    saveScreenshot(plain, "plain");
    InkBox left{}, right{};
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
        {
            if (plain.alphaAt(x, y) == 0)
                continue;
            // The box's outline runs along x = 17 and 199.
            if (x >= 15 && x < 201)
                continue;
            InkBox& box = x < 15 ? left : right;
            box = box.empty ? InkBox{x, y, x + 1, y + 1, false}
                            : InkBox{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                     std::max(box.bottom, y + 1), false};
        }
    ASSERT_FALSE(left.empty);
    ASSERT_FALSE(right.empty);
    EXPECT_GE(left.left, 4);
    EXPECT_LE(left.right, 14);
    EXPECT_GE(right.left, 202);
    EXPECT_LE(right.right, 212);
    // Unhovered arrows are drawn at a quarter of the colour's alpha.
    unsigned strongest = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < 15; ++x)
            strongest = std::max(strongest, plain.alphaAt(x, y));
    EXPECT_NEAR(strongest, 64, 2);

    // The pointer over the left zone: that arrow grows to 1.5 times and turns opaque.
    painter().hoverZone = juce::ZebIndexedControl::leftArrow;
    const gfxtest::Raster hovered = paintKind(2);
    saveScreenshot(hovered, "hovered");
    unsigned hoveredStrongest = 0;
    int hoveredInk = 0, plainInk = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < 15; ++x)
        {
            hoveredStrongest = std::max(hoveredStrongest, hovered.alphaAt(x, y));
            hoveredInk += hovered.alphaAt(x, y) > 0 ? 1 : 0;
            plainInk += plain.alphaAt(x, y) > 0 ? 1 : 0;
        }
    EXPECT_EQ(hoveredStrongest, 255u);
    EXPECT_GT(hoveredInk, plainInk * 3 / 2);
    EXPECT_EQ(painter().arrowHover.at(juce::ZebIndexedControl::leftArrow), 1.0f);
    EXPECT_EQ(painter().arrowHover.at(juce::ZebIndexedControl::rightArrow), 0.0f);
}

TEST_F(IndexedPainterFixture, ASwitchFillsItsBoxWhenOnAndTheStepFlashSwellsIt)
{
    make(mono); // value area (3, 3, 82, 24)
    const gfxtest::Raster off = paintKind(0);
    const gfxtest::Raster on = paintKind(1);
    saveScreenshot(on, "on");
    EXPECT_EQ(off.alphaAt(10, 15), 0u);
    EXPECT_EQ(on.alphaAt(10, 15), 255u);
    EXPECT_EQ(on.alphaAt(1, 15), 0u);

    // Halfway through the flash the box has grown by 3 on every side.
    SketchTransition& flash = painter().animations[juce::ZebControl::commitFlash];
    flash.running = true;
    flash.progress = 0.5f;
    const gfxtest::Raster flashing = paintKind(1);
    saveScreenshot(flashing, "flash");
    EXPECT_EQ(flashing.alphaAt(1, 15), 255u);
    EXPECT_EQ(flashing.alphaAt(44, 1), 255u);
    EXPECT_EQ(painter().animations[juce::ZebControl::commitFlash].duration.load(), 125.0f);
}

TEST_F(IndexedPainterFixture, TheLabelShowsTheCurrentChoiceAndFollowsIt)
{
    make(realism);
    const gfxtest::Raster first = paintKind(0);
    const gfxtest::Raster last = paintKind(2);
    saveScreenshot(first, "first");
    // Different choices draw different labels inside the value area, and nothing below it.
    int differing = 0;
    for (int y = 17; y < 43; ++y)
        for (int x = 30; x < 186; ++x)
            differing += first.at(x, y) != last.at(x, y) ? 1 : 0;
    EXPECT_GT(differing, 20);
    for (int x = 0; x < first.width; ++x)
        EXPECT_EQ(first.alphaAt(x, 60), 0u);
}

}  // namespace indexed_painter_tests
