#include "ui/controls/ZebHUDControl.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/controls/ZebTextButtonRow.h"
#include "ui/controls/tests/WidgetPixels.h"
#include "ui/controls/tests/WidgetTestSupport.h"
#include "ui/foundation/ZevDrawingData.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace text_button_paint_tests {

namespace
{
// Rows of the column x (from top to bottom) that are not black.
std::pair<int, int> paintedRows(const RGBAImage& image, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height; ++y)
        if (!isBlack(image.at(x, y)))
        {
            first = first < 0 ? y : first;
            last = y;
        }
    return {first, last};
}

TEST(TextButtonPaint, CheckBoxFrameAndTick)
{
    juce::ZebTextButton box(0, 2);
    WidgetWindow host(box, 40, 30);
    box.painter->data.staging.shape = juce::ZebTextButton::checkBox;
    box.painter->data.staging.outline = true;
    box.painter->data.publish();

    RGBAImage image = host.composite();
    saveTestImage(image, "off");
    // Side min(15, 0.75 x 30) x 1.1 = 16.5 from y0 = (30 - 16.5) / 2 = 6.75: the 1-pixel frame
    // covers rows 6 and 23 (and 7 and 22 a little) and columns 0 to 17.
    EXPECT_EQ(paintedRows(image, 10 + 8), std::make_pair(10 + 6, 10 + 23));
    EXPECT_TRUE(near(image.at(10 + 8, 10 + 6),
                     over(0xbf000000u | (box.scaffold->getColour(0x1000205) & 0xffffff), {0, 0, 0, 255}), 40));
    EXPECT_TRUE(isBlack(image.at(10 + 19, 10 + 15)));
    EXPECT_TRUE(isBlack(image.at(10 + 8, 10 + 15)));

    box.setSelectedIndex(1, false);
    image = host.composite();
    saveTestImage(image, "on");
    // The tick fills part of (4.5, 11.75) to (12.5, 18.25).
    int tickPixels = 0;
    for (int y = 12; y < 18; ++y)
        for (int x = 5; x < 12; ++x)
            tickPixels += near(image.at(10 + x, 10 + y), opaque(box.scaffold->getColour(0x1006502)), 60) ? 1 : 0;
    EXPECT_GT(tickPixels, 6);
}

// Columns of the row y, from left to right, that are not black.
std::pair<int, int> paintedColumns(const RGBAImage& image, int y, int from, int to)
{
    int first = -1, last = -1;
    for (int x = from; x < to; ++x)
        if (!isBlack(image.at(x, y)))
        {
            first = first < 0 ? x : first;
            last = x;
        }
    return {first, last};
}

TEST(TextButtonPaint, RowTextsCentredInTheirButtons)
{
    juce::ZebTextButtonRow row;
    WidgetWindow host(row, 166, 40);
    const juce::ZebTextStyle style(0, 0xffffffff, 0, 0xff111111, 0, 14);
    row.buttons[0]->setTextAt(0, "Save", style, false);
    row.buttons[1]->setTextAt(0, "Cancel", style, false);
    const RGBAImage image = host.composite();
    saveTestImage(image);

    // The ink of each text, across the rows of the button's middle, centred on the button.
    for (const auto& button : row.buttons)
    {
        const juce::Rectangle<int> b = button->getBounds().translated(10, 10);
        int left = b.getRight(), right = b.getX();
        for (int y = b.getY(); y < b.getBottom(); ++y)
        {
            const auto [first, last] = paintedColumns(image, y, b.getX(), b.getRight());
            if (first >= 0)
            {
                left = std::min(left, first);
                right = std::max(right, last);
            }
        }
        ASSERT_LT(left, right) << button->id;
        EXPECT_NEAR((left + right + 1) / 2.0, b.getCentreX(), 1.5) << button->id;
        EXPECT_GT(right - left, 20) << button->id;
    }
}

// The width white content covers along the row, counting partly covered pixels by their share.
double coveredWidth(const RGBAImage& image, int y)
{
    double width = 0;
    for (int x = 0; x < image.width; ++x)
        width += image.at(x, y)[0] / 255.0;
    return width;
}

// A 10-pixel white square as the button's content.
void showWhiteSquare(juce::ZebTextButton& button)
{
    auto content = std::make_shared<juce::ZebTextButton::ButtonData>();
    content->icon = std::make_unique<juce::ZevDrawingList>(juce::ZevDrawingData::makeDrawingList(
        nlohmann::json::array({squareElement(0, 0, 10, 0xffffffff)}), "default", {}));
    button.setButtonData(0, content, false);
}

TEST(TextButtonPaint, PressFlashSwellsTheContentByItsAmplitude)
{
    juce::ZebTextButton button(0, 1);
    WidgetWindow host(button, 20, 20);
    showWhiteSquare(button);
    // The button's middle row.
    const int row = 10 + 10;
    const SketchTransition& flash = button.painter->animations[juce::ZebTextButton::pressFlash];

    // Frames until the construction's flash has run out: the square at its own size.
    RGBAImage image = host.composite();
    for (int i = 0; i < 10 && flash.running.load(); ++i)
        image = host.composite();
    ASSERT_FALSE(flash.running.load());
    EXPECT_NEAR(coveredWidth(image, row), 10, 0.05);

    // A flash of 125 ms over frames of 1/60 s: the content grows by up to 5 / sqrt(20 x 20) and
    // shrinks back.
    button.setSelectedIndex(0, true);
    double widest = 0;
    double expectedWidest = 0;
    for (int i = 0; i < 12 && flash.running.load(); ++i)
    {
        const double p = std::min(flash.progress.load(), 1.0f);
        expectedWidest = std::max(expectedWidest, 10 * (1 + 0.25 * std::sin(std::sin(p * M_PI / 2) * M_PI)));
        image = host.composite();
        if (coveredWidth(image, row) > widest)
        {
            widest = coveredWidth(image, row);
            saveTestImage(image, "peak");
        }
    }
    EXPECT_GT(expectedWidest, 12.0);
    EXPECT_NEAR(widest, expectedWidest, 0.1);
    image = host.composite();
    EXPECT_NEAR(coveredWidth(image, row), 10, 0.05);
}

TEST(HUDControlPaint, FaintBackdropWithASoftEdge)
{
    juce::ZebHUDControl hud(hudRowConfig);
    WidgetWindow host(hud, 46, 26);
    DrawnBox white(nullptr, {0, 0, 66, 46}, 0xffffffff);
    host.window.addAndMakeVisible(white);
    white.toBack();
    const RGBAImage image = host.composite();
    saveTestImage(image);
    // Black at 0x0d over white inside; the blurred edge is darker along the border.
    const RGBAImage::Pixel inside = image.at(10 + 23, 10 + 13);
    EXPECT_TRUE(near(inside, over(0x0d000000, {255, 255, 255, 255}), 2));
    EXPECT_LT(image.at(10 + 23, 10)[0], inside[0]);
    // Outside the row the white box is untouched.
    EXPECT_TRUE(near(image.at(5, 5), {255, 255, 255, 255}, 0));
}

TEST(HUDControlPaint, TheCellShowsItsColumnsLabel)
{
    juce::ZebHUDControl hud(hudRowConfig);
    WidgetWindow host(hud, 46, 26);
    hud.rebuildButtonData(0);

    // The label's ink, light over the black the window is composited on.
    const auto ink = [](const RGBAImage& image) {
        std::vector<bool> marked;
        for (int y = 10 + 2; y < 10 + 24; ++y)
            for (int x = 10 + 2; x < 10 + 44; ++x)
                marked.push_back(!isBlack(image.at(x, y)));
        return marked;
    };
    const RGBAImage off = host.composite();
    saveTestImage(off, "off");
    host.click({10 + 23, 10 + 13});
    const RGBAImage on = host.composite();
    saveTestImage(on, "on");

    const std::vector<bool> offInk = ink(off), onInk = ink(on);
    EXPECT_GT(std::count(offInk.begin(), offInk.end(), true), 10);
    EXPECT_GT(std::count(onInk.begin(), onInk.end(), true), 10);
    EXPECT_NE(offInk, onInk);
}

// A press flash and a pulse end on a frame that draws the content at rest, also a pulse stopped
// midway as leaving MIDI learn stops it: a 10-pixel white square covers exactly 10 pixels of its
// middle row again, at full opacity (the last frame of a run draws it still swollen or faded).
TEST(TextButtonPaint, AnEndedFlashOrPulseLeavesTheContentAtRest)
{
    const struct
    {
        const char* name;
        juce::ZebTextButton::Animation animation;
        // The progress at which the run is skipped to its end; above 1 it runs out.
        float stopAt;
    } cases[] = {{"flash", juce::ZebTextButton::pressFlash, 2.0f},
                 {"pulse", juce::ZebTextButton::pulse, 2.0f},
                 {"stopped-pulse", juce::ZebTextButton::pulse, 0.5f}};
    for (const auto& run : cases)
    {
        juce::ZebTextButton button(0, 1);
        WidgetWindow host(button, 20, 20);
        showWhiteSquare(button);
        SketchTransition& animation = button.painter->animations[run.animation];
        // The construction's flash runs out first.
        for (int i = 0; i < 10; ++i)
            host.composite();

        animation.start();
        for (int i = 0; i < 100 && animation.running.load(); ++i)
        {
            animation.skipToEnd = animation.progress.load() >= run.stopAt;
            host.composite();
        }
        ASSERT_FALSE(animation.running.load()) << run.name;
        const RGBAImage image = host.composite();
        saveTestImage(image, run.name);
        EXPECT_NEAR(coveredWidth(image, 10 + 10), 10, 0.01) << run.name;
    }
}
} // namespace

}  // namespace text_button_paint_tests
