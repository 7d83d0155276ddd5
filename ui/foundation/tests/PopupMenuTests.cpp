// Popup-menu items and tooltips as the look-and-feel measures and draws them, checked against
// paragraphs laid out in the test and against the pixels drawn on raster surfaces.

#include "platform/gfx/Gfx.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace popup_menu_tests {

namespace
{
using juce::ZebLookAndFeel;

// The text as one run of the menu style (font 0, size 14), laid out at 300: (longest line, height).
std::pair<float, float> textSize(const std::string& text, int fontId = 0)
{
    juce::ZebParagraph paragraph;
    paragraph.reset(false);
    paragraph.addText(text, juce::ZebTextStyle(fontId, 0xFF000000u, 0, 0xFF111111u, 0, 14.0f));
    paragraph.layout(300.0f);
    return {paragraph.paragraph->getLongestLine(), paragraph.paragraph->getHeight()};
}

// The largest alpha among the pixels, and whether every pixel that shows is black.
struct Ink
{
    unsigned maxAlpha = 0;
    bool allBlack = true;
};

Ink inkOf(gfx::Surface& surface)
{
    Ink ink;
    // Held here: the pixels live only as long as the snapshot.
    const auto snapshot = surface.makeImageSnapshot();
    for (const std::uint32_t pixel : snapshot->pixels())
    {
        ink.maxAlpha = std::max(ink.maxAlpha, gfx::ColorGetA(pixel));
        if (gfx::ColorGetA(pixel) != 0 && (pixel & 0x00FFFFFFu) != 0)
            ink.allBlack = false;
    }
    return ink;
}
} // namespace

// Width: the text, 34 for the tick column and margins, and 30 for an icon or else the options'
// minimum width; height: the text and 4. Headers use font 2, 7 more in height and no icon.
TEST(PopupMenuItem, MeasuresTheTextTheTickColumnAndTheIconOrTheMinimumWidth)
{
    JuceDesktop desktop;
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    ZebLookAndFeel& lookAndFeel = shared->lookAndFeel();
    const auto options = juce::PopupMenu::Options().withMinimumWidth(120);
    struct Case
    {
        const char* text;
        bool header;
        int extraWidth;
        int extraHeight;
    };
    const std::array<Case, 6> cases = {{
        {"Preferences", false, 64, 4},
        {"Select All", false, 34 + 120, 4},
        {"Open the User Manual", false, 64, 4},
        {"Copy as URL to the clipboard", false, 64, 4},
        {"preferences", false, 34 + 120, 4},
        {"Preferences", true, 34 + 120, 7},
    }};
    for (const Case& c : cases)
    {
        int width = 0;
        int height = 0;
        lookAndFeel.measurePopupMenuItem(c.text, false, 20, width, height, options, c.header);
        const auto [textWidth, textHeight] = textSize(c.text, c.header ? 2 : 0);
        EXPECT_EQ(width, static_cast<int>(textWidth) + c.extraWidth) << c.text << (c.header ? " header" : "");
        EXPECT_EQ(height, static_cast<int>(textHeight) + c.extraHeight) << c.text << (c.header ? " header" : "");
    }

    int width = 0;
    int height = 0;
    lookAndFeel.getIdealPopupMenuItemSizeWithOptions("Preferences", true, 20, width, height, options);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 8);
}

// The item's text colour in the light theme: the menu text colour 0xD9000000 when enabled, half
// its alpha when disabled (217 x 0.5 = 108.5, rounded half to even: 0x6C000000).
TEST(PopupMenuItem, DisabledItemDrawsItsTextAtHalfAlpha)
{
    JuceDesktop desktop;
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    ZebLookAndFeel& lookAndFeel = shared->lookAndFeel();
    lookAndFeel.setDarkMode(0);
    for (const auto& [enabled, alpha] : {std::pair{true, 0xD9u}, std::pair{false, 0x6Cu}})
    {
        const auto surface = gfx::Surface::MakeRaster(160, 24);
        surface->getCanvas()->clear(0);
        juce::PopupMenu::Item item("Select All");
        item.isEnabled = enabled;
        lookAndFeel.drawPopupMenuItemContent(surface->getCanvas(), {0, 0, 160, 24}, false, item, {}, false);
        const Ink ink = inkOf(*surface);
        EXPECT_EQ(ink.maxAlpha, alpha) << enabled;
        EXPECT_TRUE(ink.allBlack) << enabled;
    }
}

// A whole menu drawn item by item as juce lays it out (each item in its own coordinates, the
// measured heights stacked): the highlighted item fills its inner rectangle with the highlight
// colour; written as a screenshot.
TEST(PopupMenuItem, DrawsAWholeMenu)
{
    JuceDesktop desktop;
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    ZebLookAndFeel& lookAndFeel = shared->lookAndFeel();
    lookAndFeel.setDarkMode(0);
    juce::PopupMenu subMenu;
    subMenu.addItem(10, "English");
    std::vector<juce::PopupMenu::Item> items;
    items.emplace_back("Preferences");
    items.emplace_back("Language").subMenu = std::make_unique<juce::PopupMenu>(subMenu);
    items.emplace_back("Open the User Manual").isTicked = true;
    items.emplace_back().isSeparator = true;
    items.emplace_back("Reset Meters").isEnabled = false;
    items.emplace_back("Select All");
    constexpr std::size_t highlighted = 5;
    constexpr int width = 240;
    const juce::PopupMenu::Options options;

    std::vector<int> heights;
    for (const auto& item : items)
    {
        int itemWidth = 0;
        int itemHeight = 0;
        lookAndFeel.getIdealPopupMenuItemSizeWithOptions(item.text, item.isSeparator, 20, itemWidth, itemHeight,
                                                         options);
        heights.push_back(itemHeight);
    }
    int total = 0;
    for (const int h : heights)
        total += h;
    const auto surface = gfx::Surface::MakeRaster(width, total);
    gfx::Canvas* canvas = surface->getCanvas();
    canvas->clear(lookAndFeel.palette.getColour(juce::PopupMenu::backgroundColourId));
    int top = 0;
    int highlightTop = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (i == highlighted)
            highlightTop = top;
        canvas->save();
        canvas->translate(0.0f, static_cast<float>(top));
        lookAndFeel.drawPopupMenuItemContent(canvas, {0, 0, width, heights[i]}, i == highlighted, items[i], options,
                                             false);
        canvas->restore();
        top += heights[i];
    }
    const auto snapshot = surface->makeImageSnapshot();
    RGBAImage image{width, total, {}};
    for (const std::uint32_t pixel : snapshot->pixels())
        image.pixels.push_back({static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)});
    saveTestImage(image);

    // The translucent highlight over the opaque background, blended by hand (source over).
    const std::uint32_t highlight = lookAndFeel.palette.getColour(juce::PopupMenu::highlightedBackgroundColourId);
    const std::uint32_t background = lookAndFeel.palette.getColour(juce::PopupMenu::backgroundColourId);
    const double alpha = gfx::ColorGetA(highlight) / 255.0;
    const auto pixelAt = [&](int x, int y) {
        const int index = y * width + x;
        return snapshot->pixels()[static_cast<std::size_t>(index)];
    };
    for (const int shift : {16, 8, 0})
    {
        const double over = ((highlight >> shift) & 0xFFu) * alpha + ((background >> shift) & 0xFFu) * (1.0 - alpha);
        EXPECT_NEAR(static_cast<double>((pixelAt(2, highlightTop + 2) >> shift) & 0xFFu), over, 1.0) << shift;
    }
    EXPECT_EQ(pixelAt(0, highlightTop + 2), background);
}

// A tooltip is its text's size plus 10 by 2, placed by the flip rules; drawn, it fills its
// rectangle with the tooltip background and shows its text.
TEST(Tooltip, SizedByItsTextAndDrawnOnItsBackground)
{
    JuceDesktop desktop;
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    ZebLookAndFeel& lookAndFeel = shared->lookAndFeel();
    const auto [textWidth, textHeight] = textSize("Crossfeed amount");
    const int width = static_cast<int>(textWidth + 10.0f);
    const int height = static_cast<int>(textHeight + 2.0f);
    EXPECT_EQ(lookAndFeel.getTooltipBounds("Crossfeed amount", {100, 100}, {0, 0, 800, 600}),
              juce::Rectangle<int>(108, 118, width, height));
    // An empty text still lays out one empty line.
    const auto [emptyWidth, emptyHeight] = textSize("");
    EXPECT_EQ(
        lookAndFeel.getTooltipBounds("", {100, 100}, {0, 0, 800, 600}),
        juce::Rectangle<int>(108, 118, static_cast<int>(emptyWidth + 10.0f), static_cast<int>(emptyHeight + 2.0f)));
    EXPECT_GT(emptyHeight, 0.0f);

    juce::Image image(juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g(image);
        lookAndFeel.drawTooltip(g, "Crossfeed amount", width, height);
    }
    const juce::Colour background(lookAndFeel.palette.getColour(juce::TooltipWindow::backgroundColourId));
    EXPECT_EQ(image.getPixelAt(1, 1), background);
    EXPECT_EQ(image.getPixelAt(width - 1, height - 1), background);
    int textPixels = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            textPixels += image.getPixelAt(x, y) != background ? 1 : 0;
    EXPECT_GT(textPixels, 20);
}

}  // namespace popup_menu_tests
