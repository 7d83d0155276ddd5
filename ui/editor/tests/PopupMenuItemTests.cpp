// The custom popup-menu rows: section headers measured and drawn as the look-and-feel's header
// items, and rows hosting a component, with their highlight and their delayed dismissal.

#include "ui/editor/ZebPopupMenuItems.h"

#include "ui/editor/tests/WindowTestSupport.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace popup_menu_item_tests {

namespace
{
using juce::ZebPopupMenu::CustomComponent;
using juce::ZebPopupMenu::Header;

// The columns and rows holding a pixel of any alpha: (left, top, right, bottom), right and
// bottom exclusive; empty when nothing shows.
juce::Rectangle<int> inkBounds(const juce::Image& image)
{
    int left = image.getWidth();
    int top = image.getHeight();
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    return right > left ? juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom) : juce::Rectangle<int>();
}

bool near(juce::Colour a, juce::Colour b)
{
    const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.getAlpha(), b.getAlpha()) && close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) &&
           close(a.getBlue(), b.getBlue());
}

// A row whose dismissals are recorded instead of scheduled.
struct RecordedRow
{
    explicit RecordedRow(int delay)
        : row(std::make_unique<juce::Component>(), 40, 20, delay,
              [this](int ms, std::function<void()> job) { scheduled.emplace_back(ms, std::move(job)); })
    {
    }

    std::vector<std::pair<int, std::function<void()>>> scheduled;
    CustomComponent row;
};
} // namespace

// A header asks for the look-and-feel's header measure of its text (header font 2 at 14 px, 34
// for the tick column and margins, 7 more in height) and keeps the sizes under another
// look-and-feel, where it also draws nothing.
TEST(PopupMenuHeader, IdealSizeIsTheLookAndFeelsHeaderMeasure)
{
    editortest::sharedDesktop();
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    for (const char* text : {"Plugin Settings", "Presets", "General", "Crossfeed Amount"})
    {
        Header header(text);
        EXPECT_EQ(header.getName(), text);
        int width = -5;
        int height = -5;
        header.getIdealSize(width, height);
        juce::ZebParagraph paragraph;
        paragraph.reset(false);
        paragraph.addText(text, juce::ZebTextStyle(2, 0xFF000000u, 0, 0xFF111111u, 0, 14.0f));
        paragraph.layout(1000.0f);
        EXPECT_EQ(width, static_cast<int>(paragraph.paragraph->getLongestLine()) + 34) << text;
        EXPECT_EQ(height, static_cast<int>(paragraph.paragraph->getHeight()) + 7) << text;
    }

    Header header("Presets");
    juce::LookAndFeel_V4 other;
    header.setLookAndFeel(&other);
    int width = -5;
    int height = -5;
    header.getIdealSize(width, height);
    EXPECT_EQ(width, -5);
    EXPECT_EQ(height, -5);
    header.setSize(120, 24);
    EXPECT_TRUE(inkBounds(editortest::paintAtScale(header, 1.0f)).isEmpty());
    header.setLookAndFeel(nullptr);
}

// Drawn at twice the pixel scale, the header's text covers twice the pixels, sharp, in the same
// place: the drawing follows the context's scale instead of being stretched.
TEST(PopupMenuHeader, PaintsAtTheContextsPixelScale)
{
    editortest::sharedDesktop();
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    Header header("Plugin Settings");
    int width = 0;
    int height = 0;
    header.getIdealSize(width, height);
    header.setSize(width, height);
    const juce::Image single = editortest::paintAtScale(header, 1.0f);
    const juce::Image twice = editortest::paintAtScale(header, 2.0f);
    saveTestImage(editortest::toTestImage(single), "scale1");
    saveTestImage(editortest::toTestImage(twice), "scale2");
    const juce::Rectangle<int> ink = inkBounds(single);
    const juce::Rectangle<int> ink2 = inkBounds(twice);
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_FALSE(ink2.isEmpty());
    EXPECT_NEAR(ink2.getX(), 2 * ink.getX(), 2);
    EXPECT_NEAR(ink2.getRight(), 2 * ink.getRight(), 2);
    EXPECT_NEAR(ink2.getY(), 2 * ink.getY(), 2);
    EXPECT_NEAR(ink2.getBottom(), 2 * ink.getBottom(), 2);
    // Text, not a filled area: the ink leaves gaps.
    int clear = 0;
    for (int x = ink.getX(); x < ink.getRight(); ++x)
        clear += single.getPixelAt(x, ink.getCentreY()).getAlpha() == 0 ? 1 : 0;
    EXPECT_GT(clear, 0);
}

// addHeader adds an inert item: result id -1, the text as title, a header component.
TEST(PopupMenuHeader, AddedAsAnInertItem)
{
    editortest::sharedDesktop();
    juce::PopupMenu menu;
    juce::ZebPopupMenu::addHeader(menu, "General");
    juce::PopupMenu::MenuItemIterator items(menu);
    ASSERT_TRUE(items.next());
    const juce::PopupMenu::Item& item = items.getItem();
    EXPECT_EQ(item.itemID, -1);
    EXPECT_EQ(item.text, "General");
    EXPECT_EQ(item.subMenu, nullptr);
    auto* header = dynamic_cast<Header*>(item.customComponent.get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getName(), "General");
    EXPECT_FALSE(header->isTriggeredAutomatically());
    EXPECT_FALSE(items.next());
}

// A hosting row asks for its stored size and, only while highlighted, fills its area inside a
// 1-pixel margin with the menu's highlight colour, at either pixel scale; tiny rows draw nothing.
TEST(PopupMenuCustomRow, HighlightInsideAOnePixelMargin)
{
    editortest::sharedDesktop();
    const auto shared = juce::ZebLookAndFeelWrapper::getShared();
    RecordedRow recorded(0);
    CustomComponent& row = recorded.row;
    int width = 0;
    int height = 0;
    row.getIdealSize(width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    row.setSize(40, 20);
    EXPECT_TRUE(inkBounds(editortest::paintAtScale(row, 1.0f)).isEmpty());

    row.setHighlighted(true);
    const juce::Colour highlight = row.findColour(juce::PopupMenu::highlightedBackgroundColourId);
    ASSERT_NE(highlight.getAlpha(), 0);
    for (const float scale : {1.0f, 2.0f})
    {
        const juce::Image image = editortest::paintAtScale(row, scale);
        saveTestImage(editortest::toTestImage(image), scale == 1.0f ? "scale1" : "scale2");
        const int s = static_cast<int>(scale);
        EXPECT_EQ(inkBounds(image), juce::Rectangle<int>(s, s, 38 * s, 18 * s)) << scale;
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{38, 18}, std::pair{20, 10}})
            EXPECT_TRUE(near(image.getPixelAt(x * s, y * s), highlight)) << scale << " " << x << "," << y;
    }

    const std::vector<std::pair<int, juce::Rectangle<int>>> sizes = {{0, {}}, {1, {}}, {2, {}}, {3, {1, 1, 1, 1}}};
    for (const auto& [side, ink] : sizes)
    {
        row.setSize(side, side);
        EXPECT_EQ(inkBounds(editortest::paintAtScale(row, 1.0f)), ink) << side;
    }
}

// A click schedules the dismissal of every open menu after the row's delay and closes nothing
// itself; a row without a delay schedules nothing.
TEST(PopupMenuCustomRow, ClickSchedulesTheDismissal)
{
    editortest::sharedDesktop();
    RecordedRow delayed(850);
    RecordedRow immediate(0);
    for (RecordedRow* recorded : {&delayed, &immediate})
    {
        recorded->row.setSize(40, 20);
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent event(source, {5.0f, 5.0f}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &recorded->row,
                                     &recorded->row, juce::Time::getCurrentTime(), {5.0f, 5.0f},
                                     juce::Time::getCurrentTime(), 1, false);
        recorded->row.mouseDown(event);
    }
    ASSERT_EQ(delayed.scheduled.size(), 1u);
    EXPECT_EQ(delayed.scheduled[0].first, 850);
    EXPECT_TRUE(immediate.scheduled.empty());
}

}  // namespace popup_menu_item_tests
