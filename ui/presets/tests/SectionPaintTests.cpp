#include "ui/presets/tests/PresetListTestSupport.h"

#include "ui/foundation/ZebLookAndFeelWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace section_paint_tests {

namespace
{
int grey(const RGBAImage& image, int x, int y)
{
    return image.at(x, y)[1];
}
} // namespace

// On a base grey of 128 the band runs from 116 to 111 with lines of 102 in the light theme, and
// from 139 to 144 with lines of 153 in the dark theme; the last section has no separator.
TEST_F(PresetListTest, SectionBandsAreShadedByTheme)
{
    ListWindow shown(shared, 458, 306);
    std::shared_ptr<juce::ZebLookAndFeelWrapper> lookAndFeel = juce::ZebLookAndFeelWrapper::getShared();
    for (const auto& section : shown.list->sections)
        section->scaffold->setColour(0x3000008, 0xff808080);
    struct Case
    {
        int theme;
        int bandTop, bandBottom, line;
    };
    const std::vector<Case> cases = {{0, 116, 111, 102}, {1, 139, 144, 153}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        lookAndFeel->lookAndFeel().setDarkMode(c.theme);
        for (const auto& section : shown.list->sections)
            section->scaffold->markDirty();
        const RGBAImage image = shown.composite();
        saveTestImage(image, c.theme == 1 ? "dark" : "light");
        // Right of the names, in the open first section (82 high) and the closed last one.
        EXPECT_NEAR(grey(image, 400, 0), c.bandTop, 1);
        EXPECT_NEAR(grey(image, 400, 19), c.bandBottom, 1);
        EXPECT_EQ(grey(image, 400, 20), c.line);
        EXPECT_EQ(grey(image, 400, 81), c.line);
        EXPECT_NEAR(grey(image, 400, 103), c.bandTop, 1);
        EXPECT_NE(grey(image, 400, 123), c.line);
        // The shade is grey: red, green and blue alike.
        EXPECT_EQ(image.at(400, 20)[0], image.at(400, 20)[2]);
    }
    lookAndFeel->lookAndFeel().setDarkMode(0);
}

// The list in its window after a selection in a closed section: that section opened and its row
// filled, with the bar at its left in the fill's red, green and blue at five sixths, truncated
// and opaque. The screenshot shows rows, notes, the default glyph and the marks.
TEST_F(PresetListTest, ListShowsTheCurrentAndDefaultRows)
{
    ListWindow shown(shared, 458, 306);
    ASSERT_TRUE(store->selectPreset(4, 1, true));
    const juce::ZebPresetElement& current = *shown.list->sections[2]->rows[0];
    const juce::ZebPresetElement& other = *shown.list->sections[2]->rows[1];
    for (const juce::ZebPresetElement* row : {&current, &other})
        row->scaffold->setColour(0x3000007, 0xff90c0f0);
    const RGBAImage image = shown.composite();
    saveTestImage(image);
    ASSERT_TRUE(current.isShowing());
    const juce::Point<int> at = shown.window.getLocalPoint(&current, juce::Point<int>(0, 0));
    EXPECT_EQ(image.at(at.x + 440, at.y + 10), (RGBAImage::Pixel{0x90, 0xc0, 0xf0, 0xff}));
    EXPECT_EQ(image.at(at.x + 2, at.y + 10), (RGBAImage::Pixel{119, 159, 199, 0xff}));
    const juce::Point<int> otherAt = shown.window.getLocalPoint(&other, juce::Point<int>(0, 0));
    EXPECT_NE(image.at(otherAt.x + 440, otherAt.y + 10), (RGBAImage::Pixel{0x90, 0xc0, 0xf0, 0xff}));
}

}  // namespace section_paint_tests
