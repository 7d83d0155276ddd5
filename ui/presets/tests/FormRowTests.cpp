/*
 * Checks the form rows and the clickable link, partly through their components and partly by
 * painting into a raster surface. For the pixel checks, paintInto runs a painter on a transparent
 * surface, inkOf finds the box of what it drew, and the tests compare that box with the expected
 * layout. toImage only makes the picture that is saved for viewing.
 */
#include "ui/presets/tests/PresetListTestSupport.h"

#include "platform/gfx/Surface.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/presets/ZebClickableLink.h"
#include "ui/presets/ZebComponentWithLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace form_row_tests {

namespace
{
using juce::Component;
using juce::Rectangle;

struct Ink
{
    // The start values are an inverted box, so the first pixel found replaces all four through min
    // and max; right stays -1 when there is none.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    bool any() const { return right >= 0; }
};

// The box of the surface's pixels whose alpha is above the threshold, within the columns.
Ink inkOf(gfx::Surface& surface, int width, int height, int fromX, int toX, int minimumAlpha = 128)
{
    // fromX is included and toX is not, and width must be the surface's full width, as it is also
    // the row stride. The edges found are inclusive, which is why the tests add 1 to right and
    // bottom to get the outer edge.
    Ink ink;
    const auto image = surface.makeImageSnapshot();
    const auto& pixels = image->pixels();
    for (int y = 0; y < height; ++y)
        for (int x = fromX; x < toX; ++x)
            if (static_cast<int>(gfx::ColorGetA(pixels[static_cast<std::size_t>(y * width + x)])) > minimumAlpha)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

RGBAImage toImage(gfx::Surface& surface, int width, int height)
{
    RGBAImage image{width, height, {}};
    const auto snapshot = surface.makeImageSnapshot();
    for (const auto pixel : snapshot->pixels())
        image.pixels.push_back({static_cast<std::uint8_t>(gfx::ColorGetR(pixel)),
                                static_cast<std::uint8_t>(gfx::ColorGetG(pixel)),
                                static_cast<std::uint8_t>(gfx::ColorGetB(pixel)), 255});
    // Alpha is written as 255 whatever the surface holds, so coverage can be measured only on the
    // surface itself.
    return image;
}

std::shared_ptr<gfx::Surface> paintInto(juce::ZebSkiaComponent::PainterBase& painter, int width, int height)
{
    auto surface = gfx::Surface::MakeRaster(width, height);
    // Starting from zero alpha makes every pixel with alpha the painter's own work, which inkOf
    // relies on.
    surface->getCanvas()->clear(0);
    painter.paint(surface->getCanvas());
    return surface;
}

TEST(FormRows, RowsHaveTheStandardGeometryAndHandTheirControlToTheFocusList)
{
    sharedDesktop();
    std::vector<std::shared_ptr<Component>> focusList;
    const auto text = juce::makeTextEditorRow("Notes", true, 0xff123456, focusList);
    const auto toggle = juce::makeToggleRow("Make Default", focusList);

    struct Case
    {
        const char* what;
        Component& row;
        Component& control;
        Rectangle<int> rowBounds, controlBounds;
    };
    // Both controls are 192 wide and end at their row's right edge: 104 + 192 = 296 and 108 + 192
    // = 300. The toggle row is the wider one by 4.
    const std::vector<Case> cases = {
        {"text row", *text, *text->control, {0, 0, 296, 34}, {104, 4, 192, 26}},
        {"toggle row", *toggle, *toggle->control, {0, 0, 300, 34}, {108, 4, 192, 26}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.row.getBounds(), c.rowBounds);
        EXPECT_EQ(c.control.getBounds(), c.controlBounds);
        EXPECT_EQ(c.control.getParentComponent(), &c.row);
        EXPECT_TRUE(c.control.isVisible());
        EXPECT_FALSE(c.row.getWantsKeyboardFocus());
    }
    // Both rows were given the same list, so its order is the order of creation: the text field,
    // then the toggle.
    ASSERT_EQ(focusList.size(), 2u);
    EXPECT_EQ(focusList[0].get(), text->editor.get());
    EXPECT_EQ(text->editor, text->control);
    EXPECT_EQ(focusList[1].get(), toggle->control.get());
    EXPECT_EQ(text->editor->scaffold->getColour(juce::ZebTextEditor::fieldColourId), 0xff123456u);
    // The caption's box shares the control's top and height and ends at 96, 8 before the text
    // field.
    EXPECT_EQ(text->painter->labelBounds, Rectangle<int>(0, 4, 96, 26));
    EXPECT_TRUE(text->painter->optional);
    EXPECT_FALSE(toggle->painter->optional);
}

TEST(FormRows, ReturnAndEscapeLeaveTheFieldAndReturnTogglesTheBox)
{
    sharedDesktop();
    std::vector<std::shared_ptr<Component>> focusList;
    const auto text = juce::makeTextEditorRow("Preset Name", false, 0xff000000, focusList);
    struct Counter : ZebSignals::Trackable
    {
        void add() { ++count; }
        int count = 0;
    } commits;
    text->editor->committed.connect(&Counter::add, &commits);
    // False tells juce that the key was not consumed, so it travels on to the parent components.
    EXPECT_FALSE(text->editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_FALSE(text->editor->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    // Counted after both keys, so just one of the two may commit.
    EXPECT_EQ(commits.count, 1) << "the field still reports its commit";

    const auto toggle = juce::makeToggleRow("Make Default", focusList);
    auto& box = *toggle->control;
    EXPECT_TRUE(box.getWantsKeyboardFocus());
    EXPECT_TRUE(box.getMouseClickGrabsKeyboardFocus());
    EXPECT_EQ(box.getSelectedIndex(), 0u);
    // The box does consume Return, unlike the text field above.
    EXPECT_TRUE(box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(box.getSelectedIndex(), 1u);
    EXPECT_TRUE(box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(box.getSelectedIndex(), 0u) << "two presses return to off";
}

// The caption stands at the left of the 96-unit box and the small "Optional" at its right, on the
// same line; without the marker nothing is drawn at the right end.
TEST(FormRows, RowPainterDrawsTheCaptionLeftAndTheMarkerRight)
{
    sharedDesktop();
    constexpr int width = 296, height = 34;
    std::vector<std::shared_ptr<Component>> focusList;
    const auto optional = juce::makeTextEditorRow("Notes", true, 0xff000000, focusList);
    const auto plain = juce::makeTextEditorRow("Notes", false, 0xff000000, focusList);

    const auto withMarker = paintInto(*optional->painter, width, height);
    saveTestImage(toImage(*withMarker, width, height));
    // Column 48 halves the 96-unit caption box, so the two searches cannot pick up each other's
    // ink; the second ends at 104, where the text field begins.
    const Ink caption = inkOf(*withMarker, width, height, 0, 48);
    const Ink marker = inkOf(*withMarker, width, height, 48, 104, 40);
    ASSERT_TRUE(caption.any());
    ASSERT_TRUE(marker.any());
    EXPECT_NEAR(caption.left, 0, 2);
    // right is the last inked column, so a marker that ends flush with the box has right 95 and an
    // edge of 96.
    EXPECT_NEAR(marker.right + 1, 96, 2);
    EXPECT_GT(marker.top, caption.top) << "the marker's capitals are the smaller ones";
    // Both centred on the box's middle row (4 + 13 = 17).
    EXPECT_NEAR((caption.top + caption.bottom + 1) / 2.0, 17, 1.5);
    // The added 1 turns inclusive rows into a true middle: ink in rows 12 to 21 gives (12 + 21 +
    // 1) / 2 = 17.
    EXPECT_NEAR((marker.top + marker.bottom + 1) / 2.0, 17, 1.5);

    const auto withoutMarker = paintInto(*plain->painter, width, height);
    // Same columns and threshold as for the marker above, so a faint remnant would be found too.
    EXPECT_FALSE(inkOf(*withoutMarker, width, height, 48, 104, 40).any());
}

TEST(ClickableLink, PressOpensTheTargetOnlyWhenThereIsOne)
{
    sharedDesktop();
    juce::ZebClickableLink link;
    std::vector<juce::String> opened;
    // Replacing open records the target instead of launching a browser.
    link.open = [&opened](const juce::URL& target) { opened.push_back(target.toString(true)); };
    link.mouseDown(pressOn(link));
    EXPECT_TRUE(opened.empty()) << "no target yet";
    link.setTextAndURL("?", "https://example.org/help#copypaste");
    link.mouseDown(pressOn(link));
    ASSERT_EQ(opened.size(), 1u);
    // The part after # has to survive the way through juce::URL.
    EXPECT_EQ(opened[0], "https://example.org/help#copypaste");
}

// Two text changes before a paint shape only the latest; the underline lies 3 units below the
// glyphs and is exactly as wide as they are; the text is centred and 2 units high.
TEST(ClickableLink, PainterShapesTheLatestTextAndUnderlinesIt)
{
    sharedDesktop();
    constexpr int width = 60, height = 40;
    juce::ZebClickableLink link;
    // The link is never laid out here, so the size that the painter centres in is set on the
    // scaffold directly.
    link.scaffold->bounds = {0, 0, width, height};
    link.setTextAndURL("first", "");
    link.setTextAndURL("HH", "");
    const auto surface = paintInto(*link.painter, width, height);
    saveTestImage(toImage(*surface, width, height));
    EXPECT_EQ(link.painter->line.text, "HH");
    // Painting has to clear the flag that the text changes raised.
    EXPECT_FALSE(link.painter->textChanged.load());

    const gfx::Rect& bounds = link.painter->line.bounds;
    const Ink all = inkOf(*surface, width, height, 0, width, 20);
    ASSERT_TRUE(all.any());
    // The underline is the lowest ink: a 2-unit stroke centred 3 below the baseline.
    const float x = width * 0.5f - bounds.left - (bounds.right - bounds.left) * 0.5f;
    // y is the baseline that centres the glyph box and lifts it by 2. With bounds from -10 to 0 in
    // a height of 40 it is 20 + 10 - 5 - 2 = 23, so the glyphs cover 13 to 23, around 18.
    const float y = height * 0.5f - bounds.top - (bounds.bottom - bounds.top) * 0.5f - 2.0f;
    // The 4 is the distance of 3 to the stroke's centre plus half its thickness of 2; with a
    // baseline at 23 the ink ends at 27.
    EXPECT_NEAR(all.bottom + 1, bounds.bottom + y + 4, 1);
    // Left and right ink must match the glyph bounds although the underline is part of the ink, so
    // a stroke wider than the text would fail here.
    EXPECT_NEAR(all.left, bounds.left + x, 1);
    EXPECT_NEAR(all.right + 1, bounds.right + x, 1);
    EXPECT_NEAR((all.left + all.right + 1) / 2.0, width / 2.0, 1);

    // This link never receives a text, so its painter also has to cope with having nothing to
    // shape.
    juce::ZebClickableLink blank;
    blank.scaffold->bounds = {0, 0, width, height};
    const auto empty = paintInto(*blank.painter, width, height);
    EXPECT_FALSE(inkOf(*empty, width, height, 0, width, 20).any()) << "no text: nothing visible";
}
} // namespace

}  // namespace form_row_tests
