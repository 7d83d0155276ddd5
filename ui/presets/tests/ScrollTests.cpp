/*
 * Checks the scroll bar and the viewport through a table of named cases run one after another in a
 * single test. Cases about the thumb and the range limits use a bar without a window and read the
 * geometry it hands to its painter. The others put a plain component in a viewport of a real
 * window, send it presses and wheel turns or resize the content, and compare the content's
 * position, the visible area and the bars. Content scrolled down has a negative y.
 */
#include "ui/presets/tests/PresetListTestSupport.h"

#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scroll_tests {

namespace
{
struct MoveCounter : ZebSignals::Trackable
{
    void moved(juce::ZebScrollBar*, double start)
    {
        ++count;
        last = start;
    }
    int count = 0;
    // Starts at a value no range start here can have, so an unset value is not mistaken for a move
    // to 0.
    double last = -1;
};

ZebRect published(const juce::ZebScrollBar& bar)
{
    // The fields do not describe a rectangle on screen: x is the length of the thumb area, 0 when
    // there is none, y the thumb's start along the bar and width the thumb's length.
    return bar.painter->geometry.load();
}

// A vertical bar 8 wide on its own, with a total range and a visible range.
std::unique_ptr<juce::ZebScrollBar> standaloneBar(int height, double limit, double start, double length)
{
    sharedDesktop();
    auto bar = std::make_unique<juce::ZebScrollBar>(true);
    bar->setBounds(0, 0, 8, height);
    // The limits go in before the range, because the bar keeps its range inside them: with a limit
    // of 500, a range of 100 can start no later than 400.
    bar->setRangeLimits(limit);
    bar->setCurrentRange(start, length);
    return bar;
}

// A plain component of the size, viewed in a viewport of its own window.
struct ScrollFixture
{
    // A null store leaves the window without a preset list, so the viewport is free to take the
    // plain component.
    ScrollFixture(int width, int height, int contentWidth, int contentHeight)
        : shown(nullptr, width, height), content(std::make_shared<juce::Component>())
    {
        content->setSize(contentWidth, contentHeight);
        shown.viewport.setViewedComponent(content);
    }
    ListWindow shown;
    std::shared_ptr<juce::Component> content;
};
} // namespace

// The scroll bar and the viewport, one case each: thumb geometry, page clicks, the wheel, content
// larger or smaller than the view, repeated limits.
TEST(Scrolling, BarsAndViewportFollowTheirRules)
{
    struct Case
    {
        std::string name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a bar 8 wide and shorter than 48 has no thumb area and draws nothing",
         [] {
             const auto owned = standaloneBar(47, 1000, 0, 47);
             juce::ZebScrollBar& bar = *owned;
             EXPECT_EQ(published(bar).x, 0.0f);
             const auto surface = gfx::Surface::MakeRaster(8, 47);
             // Cleared to 0 first, so that a pixel with another value can only come from the
             // painter.
             surface->getCanvas()->clear(0);
             bar.painter->paint(surface->getCanvas());
             const auto image = surface->makeImageSnapshot();
             // The assertion ends the case at the first wrong pixel instead of reporting up to 376
             // of them.
             for (const std::uint32_t pixel : image->pixels())
                 ASSERT_EQ(pixel, 0u);
             bar.setBounds(0, 0, 8, 48);
             // One unit more and the whole height becomes thumb area.
             EXPECT_EQ(published(bar).x, 48.0f);
         }},
        {"the thumb is never shorter than 16",
         [] {
             const auto bar = standaloneBar(100, 100000, 50000, 100);
             // In proportion the thumb would be 100 x 100 / 100000 = 0.1 long; it is raised to 16,
             // which leaves 100 - 16 = 84 to travel.
             EXPECT_EQ(published(*bar).width, 16.0f);
             // Halfway along the 84 units the thumb can travel.
             EXPECT_EQ(published(*bar).y, 42.0f);
         }},
        {"the thumb length rounds halves away from zero",
         [] {
             // 100 x 33 / 200 = 16.5.
             const auto bar = standaloneBar(100, 200, 0, 33);
             // Rounding halves to even would give 16, so this length tells the two rules apart.
             EXPECT_EQ(published(*bar).width, 17.0f);
         }},
        {"a page click moves exactly one visible height",
         [] {
             // Content 192 wide fits exactly beside the bar, which covers x from 192 to 199; the
             // presses at 196 land on it.
             ScrollFixture f(200, 100, 192, 1000);
             juce::ZebScrollBar& bar = f.shown.viewport.verticalScrollBar;
             ASSERT_TRUE(bar.isVisible());
             // The thumb is at its minimum of 16 at the top: a press below it pages down.
             f.shown.press({196, 80});
             // Checked while the button is still down: the page moves on the press, and the
             // release after it adds nothing.
             EXPECT_EQ(bar.getVisibleRange().start, 100.0);
             EXPECT_EQ(f.content->getY(), -100);
             f.shown.release({196, 80});
             EXPECT_EQ(f.shown.viewport.getVisibleArea().getY(), 100);
             // The thumb has moved down by about 9 units, so a click at 5 is now above it and
             // pages back up.
             f.shown.click({196, 5});
             EXPECT_EQ(f.content->getY(), 0);
         }},
        {"the wheel on the bar moves at least 16",
         [] {
             ScrollFixture f(200, 100, 192, 1000);
             f.shown.wheel({196, 50}, -0.01f);
             // A negative delta scrolls down. So small a turn would hardly move the content, and
             // the minimum of 16 applies.
             EXPECT_EQ(f.content->getY(), -16);
         }},
        {"the wheel over the content moves 224 times the delta, at least 1",
         [] {
             ScrollFixture f(200, 100, 192, 1000);
             f.shown.wheel({50, 50}, -0.5f);
             // 224 x 0.5 = 112.
             EXPECT_EQ(f.content->getY(), -112);
             f.shown.wheel({50, 50}, 0.001f);
             // 224 x 0.001 = 0.224 is raised to 1, and the positive delta goes back up: -112 + 1 =
             // -111.
             EXPECT_EQ(f.content->getY(), -111);
         }},
        {"tall content narrows the content area by 8",
         [] {
             ScrollFixture f(200, 100, 150, 400);
             EXPECT_TRUE(f.shown.viewport.verticalScrollBar.isVisible());
             EXPECT_EQ(f.shown.viewport.verticalScrollBar.getBounds(), juce::Rectangle<int>(192, 0, 8, 100));
             EXPECT_FALSE(f.shown.viewport.horizontalScrollBar.isVisible());
             // Content exactly as high as the view needs no bar. The visible area is then as wide
             // as the content, 150, and not the 200 of the viewport.
             ScrollFixture fits(200, 100, 150, 100);
             EXPECT_FALSE(fits.shown.viewport.verticalScrollBar.isVisible());
             EXPECT_EQ(fits.shown.viewport.getVisibleArea(), juce::Rectangle<int>(0, 0, 150, 100));
         }},
        {"without the horizontal bar wide content is clipped and never scrolls sideways",
         [] {
             ScrollFixture f(200, 100, 400, 300);
             EXPECT_FALSE(f.shown.viewport.horizontalScrollBar.isVisible());
             EXPECT_TRUE(f.shown.viewport.verticalScrollBar.isVisible());
             // Of the 400 units of width only 200 - 8 = 192 show; the rest stays out of reach.
             EXPECT_EQ(f.shown.viewport.getVisibleArea(), juce::Rectangle<int>(0, 0, 192, 100));
             f.shown.wheel({50, 50}, -0.5f);
             EXPECT_EQ(f.content->getPosition(), juce::Point<int>(0, -112));
         }},
        {"a viewport 8 wide never shows a bar",
         [] {
             ScrollFixture f(8, 100, 8, 400);
             EXPECT_FALSE(f.shown.viewport.verticalScrollBar.isVisible());
             // One unit wider than the bar is enough, as it leaves a width of 1 for the content.
             ScrollFixture g(9, 100, 1, 400);
             EXPECT_TRUE(g.shown.viewport.verticalScrollBar.isVisible());
         }},
        {"shrinking the content while scrolled to the end moves back",
         [] {
             ScrollFixture f(200, 100, 150, 400);
             // 300 is the furthest position: 400 of content less a view of 100.
             f.shown.viewport.setViewPosition(0, 300);
             EXPECT_EQ(f.shown.viewport.getVisibleArea().getY(), 300);
             // Only the content is resized here; the viewport has to notice by itself. The
             // furthest position falls to 200 - 100 = 100, and the content, the visible area and
             // the bar must all agree on it.
             f.content->setSize(150, 200);
             EXPECT_EQ(f.content->getY(), -100);
             EXPECT_EQ(f.shown.viewport.getVisibleArea(), juce::Rectangle<int>(0, 100, 150, 100));
             EXPECT_EQ(f.shown.viewport.verticalScrollBar.getVisibleRange().start, 100.0);
         }},
        {"setRangeLimits twice with the same value emits nothing",
         [] {
             const auto owned = standaloneBar(100, 1000, 900, 100);
             juce::ZebScrollBar& bar = *owned;
             MoveCounter counter;
             // Connected after the bar got its first range, so only the changes below are counted.
             bar.moved.connect(&MoveCounter::moved, &counter);
             bar.setRangeLimits(500);
             EXPECT_EQ(counter.count, 1);
             // The range keeps its length of 100 and ends at the new limit: 500 - 100 = 400.
             EXPECT_EQ(counter.last, 400.0);
             const ZebRect thumb = published(bar);
             bar.setRangeLimits(500);
             EXPECT_EQ(counter.count, 1);
             EXPECT_EQ(published(bar), thumb);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A failed assertion returns from the case's own function only, so the remaining cases
        // still run.
        c.run();
    }
}

}  // namespace scroll_tests
