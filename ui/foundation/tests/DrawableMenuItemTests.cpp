// A popup-menu item showing a drawing: its ideal size from the drawing's rectangles and its
// painting, which needs the window's look-and-feel.

#include "ui/foundation/ZebDrawableCustomComponent.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <typeinfo>
#include <vector>

namespace drawable_menu_item_tests {

namespace
{
using juce::ZevDrawingElement;

ZevDrawingElement withBounds(juce::Rectangle<float> bounds)
{
    ZevDrawingElement element;
    element.bounds = bounds;
    return element;
}

ZevDrawingElement withOutline(juce::Rectangle<float> box)
{
    ZevDrawingElement element;
    element.outline.addRectangle(box);
    return element;
}

juce::ZebDrawableCustomComponent itemWith(std::vector<ZevDrawingElement> elements, int minimumHeight = 0)
{
    return juce::ZebDrawableCustomComponent(juce::PopupMenu::Item("Stereo"),
                                            {juce::ZevDrawingList{std::move(elements), 1.0f}, juce::ZevDrawingList{}},
                                            minimumHeight);
}
} // namespace

// The union of the elements' rectangles (the outline's where the bounds are empty, none where
// neither has an area), right and bottom rounded up, and 16 more in width; at least the minimum
// height, a menu's standard item height (juce asks custom items for their ideal size only, and a
// line of text's cap box alone would squash the rows).
TEST(DrawableMenuItem, IdealSizeCoversTheDrawingsRectangles)
{
    JuceDesktop desktop;
    struct Case
    {
        const char* name;
        std::vector<ZevDrawingElement> elements;
        int minimumHeight;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {"no elements", {}, 0, 0, 0},
        {"no area", {withBounds({4.0f, 4.0f, 0.0f, 9.0f}), ZevDrawingElement{}}, 0, 0, 0},
        {"one rectangle", {withBounds({2.0f, 3.0f, 20.2f, 10.5f})}, 0, 23 + 16, 14},
        {"bounds and an outline",
         {withBounds({2.0f, 3.0f, 20.0f, 10.0f}), withOutline({10.0f, 1.0f, 30.5f, 5.0f})},
         0,
         41 + 16,
         13},
        {"no elements, a minimum", {}, 22, 0, 22},
        {"a line of text, a minimum", {withBounds({2.0f, 0.0f, 60.2f, 8.7f})}, 22, 63 + 16, 22},
        {"taller than the minimum", {withBounds({2.0f, 3.0f, 20.0f, 26.5f})}, 22, 22 + 16, 30},
    };
    for (const Case& c : cases)
    {
        auto item = itemWith(c.elements, c.minimumHeight);
        int width = -1;
        int height = -1;
        item.getIdealSize(width, height);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

// Painted under the window's look-and-feel it draws the item; under another it throws.
TEST(DrawableMenuItem, PaintsOnlyUnderTheWindowsLookAndFeel)
{
    JuceDesktop desktop;
    auto item = itemWith({withBounds({0.0f, 0.0f, 10.0f, 10.0f})});
    item.setSize(120, 22);
    juce::Image image(juce::Image::ARGB, 120, 22, true);
    {
        const auto shared = juce::ZebLookAndFeelWrapper::getShared();
        juce::Graphics g(image);
        item.paint(g);
    }
    int inked = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            inked += image.getPixelAt(x, y).getAlpha() != 0 ? 1 : 0;
    EXPECT_GT(inked, 20);

    juce::LookAndFeel_V4 other;
    item.setLookAndFeel(&other);
    juce::Graphics g(image);
    EXPECT_THROW(item.paint(g), std::bad_cast);
    item.setLookAndFeel(nullptr);
}

}  // namespace drawable_menu_item_tests
