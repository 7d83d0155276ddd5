// The value boxes of the choice and number controls drawn into pixels: the choice box by box
// style and state, its flash, the number box's level with the marker and knob kept off the value
// text. Expected alphas are the Part's figures; positions follow from the value areas.

#include "product/ParameterSpec.h"
#include "ui/controls/ZebValueBoxDrawing.h"
#include "ui/controls/tests/PaintedPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace value_box_drawing_tests {

namespace
{
constexpr unsigned mono = 5, realism = 11, compensation = 16;

using Drawing = gfxtest::Raster;

ParameterSpec withStyle(unsigned index, std::int32_t style)
{
    ParameterSpec spec = parameterSpecs[index];
    spec.controlStyle = style;
    return spec;
}

constexpr ColourBytes grey{83, 97, 110, 255};
} // namespace

TEST(ValueBoxDrawing, ChoiceBoxesFollowTheirBoxStyleAndState)
{
    // Mono's value area is (3, 3, 82, 24): the centre is (44, 15), the left edge runs along x = 3.
    struct Case
    {
        ParameterSpec spec;
        float on;
        unsigned centreAlpha;
        unsigned edgeAlpha;
    };
    const std::vector<Case> cases{
        {withStyle(mono, 4), 1.0f, 255, 255},   // a filled switch
        {withStyle(mono, 4), 0.0f, 0, 0},       // off: nothing
        {withStyle(mono, 1), 1.0f, 255, 255},   // filled
        {withStyle(mono, 1), 0.0f, 0, 0x26},    // an outline at 0x26
        {withStyle(mono, 2), 0.0f, 0, 0x7F},    // an outline at half alpha
        {withStyle(mono, 8), 1.0f, 255, 255},   // opaque, darkened below
        {withStyle(realism, 1), 1.0f, 0, 0x80}, // a selector: an outline at 0x80 whatever the choice
        {withStyle(mono, 0), 1.0f, 0, 0},
    };
    int row = 0;
    Drawing all(216, 34 * static_cast<int>(cases.size()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(row);
        Drawing d(216, 34);
        juce::drawChoiceBox(d.canvas(), c.spec, grey, c.on, 0.0f);
        const CanvasRect& v = c.spec.valueArea;
        const int cx = static_cast<int>(v.x + v.width / 2), cy = static_cast<int>(v.y + v.height / 2);
        EXPECT_EQ(d.alphaAt(cx, cy), c.centreAlpha);
        // The 1-pixel outline is centred on the top edge: about half of it covers the pixel inside.
        const double edge = d.alphaAt(cx, static_cast<int>(v.y));
        if (c.edgeAlpha == 255)
            EXPECT_EQ(edge, 255.0);
        else
            EXPECT_NEAR(edge, c.edgeAlpha * 0.5, c.edgeAlpha * 0.08 + 1.0);
        all.canvas().save();
        all.canvas().translate(0, 34.0f * static_cast<float>(row++));
        juce::drawChoiceBox(all.canvas(), c.spec, grey, c.on, 0.0f);
        all.canvas().restore();
    }
    saveScreenshot(all, "styles");

    // Box style 8 darkens each channel to 5/7 when on, truncated.
    Drawing dark(100, 34);
    juce::drawChoiceBox(dark.canvas(), withStyle(mono, 8), grey, 1.0f, 0.0f);
    EXPECT_EQ(dark.at(44, 15), 0xFF000000u | (59u << 16) | (69u << 8) | 78u);
}

TEST(ValueBoxDrawing, TheFlashGrowsTheBoxByThreePixelsOnEverySide)
{
    Drawing still(100, 34), flashing(100, 34);
    juce::drawChoiceBox(still.canvas(), withStyle(mono, 4), grey, 1.0f, 0.0f);
    juce::drawChoiceBox(flashing.canvas(), withStyle(mono, 4), grey, 1.0f, 1.0f);
    saveScreenshot(flashing, "flash");
    // Mono's box starts at x = 3: a full flash starts it at 0.
    EXPECT_EQ(still.alphaAt(1, 15), 0u);
    EXPECT_EQ(flashing.alphaAt(1, 15), 255u);
    EXPECT_EQ(flashing.alphaAt(44, 0), 255u);
}

TEST(ValueBoxDrawing, TheNumberLevelFillsUpToTheValueAndKeepsItsMarkerOffTheText)
{
    // Compensation: a horizontal box (12, 11, 64, 26); the marker stands at 12 + 64 a.
    const ParameterSpec& spec = parameterSpecs[compensation];
    const gfx::Rect text = gfx::Rect::MakeXYWH(50, 17, 20, 12); // kept free: x 46 … 74, y 15 … 31

    Drawing half(88, 60);
    const gfx::Rect textRect = juce::drawNumberLevel(half.canvas(), spec, grey, 0.5f, text);
    saveScreenshot(half, "half");
    EXPECT_EQ(textRect, juce::valueRect(spec));
    EXPECT_EQ(half.alphaAt(20, 24), 0x26u);           // the fill
    EXPECT_EQ(half.alphaAt(60, 24), 0u);              // beyond the value
    EXPECT_EQ(half.alphaAt(44, 24), 0xCCu);           // the knob
    EXPECT_NEAR(half.alphaAt(44, 13), 0xCC / 2.0, 2); // the line covers half of the column

    // At 0.8 the marker (x = 63.2) runs through the text's place: only the fill is there.
    Drawing high(88, 60);
    juce::drawNumberLevel(high.canvas(), spec, grey, 0.8f, text);
    saveScreenshot(high, "high");
    EXPECT_EQ(high.alphaAt(62, 24), 0x26u);
    EXPECT_GT(high.alphaAt(63, 12), 0x26u);

    // The knob reaches 4 pixels right of the marker at the ends, 2 in the middle: the pixel 2 … 3
    // right of it is inside the one and outside the other.
    Drawing low(88, 60);
    juce::drawNumberLevel(low.canvas(), spec, grey, 0.0f, text);
    EXPECT_EQ(low.alphaAt(14, 24), 0xCCu);
    EXPECT_EQ(low.alphaAt(16, 24), 0u);
    EXPECT_GT(half.alphaAt(45, 24), 0x80u);
    EXPECT_EQ(half.alphaAt(46, 24), 0u);
}

TEST(ValueBoxDrawing, AVerticalLevelRisesFromTheBottomAndTextOnlyBoxesDrawNoLevel)
{
    ParameterSpec vertical = withStyle(compensation, 1);
    vertical.horizontal = false;
    Drawing d(88, 60);
    // A quarter up the 26-pixel box: the level's top at 11 + 19.5.
    juce::drawNumberLevel(d.canvas(), vertical, grey, 0.25f, gfx::Rect::MakeXYWH(60, 12, 10, 6));
    saveScreenshot(d, "vertical");
    EXPECT_EQ(d.alphaAt(20, 34), 0x26u);
    EXPECT_EQ(d.alphaAt(20, 27), 0u);
    EXPECT_GT(d.alphaAt(44, 30), 0x26u); // the knob in the middle of the width

    Drawing none(88, 60);
    const ParameterSpec textOnly = withStyle(compensation, 9);
    const gfx::Rect textRect = juce::drawNumberLevel(none.canvas(), textOnly, grey, 0.7f, {});
    EXPECT_EQ(textRect, gfx::Rect::MakeXYWH(14, 11, 60, 26));
    for (int x = 0; x < 88; x += 4)
        EXPECT_EQ(none.alphaAt(x, 24), 0u);
}

TEST(ValueBoxDrawing, AChoiceLabelIsItsDrawingCentredAndSwellingWithTheFlashOrElseItsName)
{
    // Realism's value area is (17, 17, 182, 26), centred on (108, 30).
    const ParameterSpec& spec = parameterSpecs[realism];
    juce::ZevDrawingList drawing;
    juce::ZevDrawingElement element;
    element.bounds = {0, 0, 20, 10};
    element.path.addRect(gfx::Rect::MakeXYWH(0, 0, 20, 10));
    element.fillColour = 0xFF2040C0u;
    drawing.elements.push_back(element);
    juce::ZebParagraph paragraph;

    Drawing still(216, 60);
    juce::drawChoiceLabel(still.canvas(), spec, grey, 2, drawing, 0.0f, 0.0f, paragraph);
    saveScreenshot(still, "drawing");
    // Centred: x 98 … 118, y 25 … 35.
    EXPECT_EQ(still.at(98, 25), 0xFF2040C0u);
    EXPECT_EQ(still.at(117, 34), 0xFF2040C0u);
    EXPECT_EQ(still.alphaAt(97, 30), 0u);
    EXPECT_EQ(still.alphaAt(118, 30), 0u);

    // A full flash scales it by 1.15 about the value area's centre: x 96.5 … 119.5.
    Drawing flashing(216, 60);
    juce::drawChoiceLabel(flashing.canvas(), spec, grey, 2, drawing, 1.0f, 0.0f, paragraph);
    EXPECT_EQ(flashing.alphaAt(97, 30), 255u);
    EXPECT_EQ(flashing.alphaAt(118, 30), 255u);
    EXPECT_EQ(flashing.alphaAt(95, 30), 0u);

    // Inactive: three quarters opaque.
    Drawing inactive(216, 60);
    juce::drawChoiceLabel(inactive.canvas(), spec, grey, 2, drawing, 0.0f, 1.0f, paragraph);
    EXPECT_NEAR(inactive.alphaAt(108, 30), 191, 1);

    // No drawing: the value name, inside the value area only.
    Drawing named(216, 60);
    juce::ZevDrawingList none;
    juce::drawChoiceLabel(named.canvas(), spec, grey, 2, none, 0.0f, 0.0f, paragraph);
    saveScreenshot(named, "name");
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 216; ++x)
            (x >= 17 && x < 199 && y >= 17 && y < 43 ? inside : outside) += named.alphaAt(x, y) != 0 ? 1 : 0;
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

}  // namespace value_box_drawing_tests
