/*
 * Checks how long one parsed drawing description lives and what it draws. Two tests follow a
 * description through weak pointers while its holders come and go, comparing addresses to tell
 * sharing from a new parse. The last turns parts of document 0 into drawing lists, draws them into
 * a raster and counts and compares the pixels.
 */
#include "ui/foundation/ZevDrawingData.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace embedded_description_tests {

namespace
{
using juce::ZevDrawingData;
using juce::ZevDrawingJSON;

TEST(EmbeddedDescription, HoldersShareOneDescriptionWhileAnyHoldsIt)
{
    auto first = std::make_unique<ZevDrawingData>();
    const ZevDrawingData second;
    EXPECT_EQ(first->description, second.description);
    const std::weak_ptr<ZevDrawingJSON> shared = second.description;
    // The holder made first goes first, so the description has to live on through the second
    // alone.
    first.reset();
    EXPECT_FALSE(shared.expired());
    {
        const ZevDrawingData again;
        EXPECT_EQ(again.description, shared.lock());
    }
}

TEST(EmbeddedDescription, ALaterHolderParsesItAgain)
{
    std::weak_ptr<ZevDrawingJSON> released;
    // Kept past the holder's scope, so the old document can be compared with the later one by
    // address and then by content.
    ZevDrawingJSON::Document document;
    {
        const ZevDrawingData holder;
        released = holder.description;
        document = holder.getDocument(0);
    }
    EXPECT_TRUE(released.expired());
    const ZevDrawingData later;
    EXPECT_NE(later.getDocument(0), document);
    EXPECT_EQ(*later.getDocument(0), *document);
}

// The main panel's background with its English group labels, in both themes, at the window's
// unscaled size.
TEST(EmbeddedDescription, BackgroundAndLabelsDrawInBothThemes)
{
    const ZevDrawingData data;
    const auto document = data.getDocument(0);
    ASSERT_TRUE(document->is_object());
    ASSERT_TRUE(ZevDrawingData::find(*document, {"md5"}).is_string());
    std::vector<std::uint32_t> light;
    for (const char* style : {"default", "dark"})
    {
        const auto background = ZevDrawingData::makeDrawingList(ZevDrawingData::find(*document, {"bg"}), style, {});
        const auto labels = ZevDrawingData::makeDrawingList(ZevDrawingData::find(*document, {"clump-labels", "en"}),
                                                            style, {});
        EXPECT_FALSE(background.elements.empty());
        EXPECT_FALSE(labels.elements.empty());
        gfxtest::Raster raster(736, 382);
        background.draw(&raster.canvas());
        labels.draw(&raster.canvas());
        saveRaster(raster, style);
        // The main panel fills at least the window's left half; the advanced pane lies to its right.
        std::size_t uncovered = 0;
        // Visits 368 of the 736 columns in 382 rows, 140576 pixels; a single one that is not fully
        // opaque fails the test.
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width / 2; ++x)
                uncovered += raster.alphaAt(x, y) != 255;
        EXPECT_EQ(uncovered, 0u) << style;
        // Only the first pass, style default, finds this empty and stores its pixels; the dark
        // pass is compared with them.
        if (light.empty())
            light = raster.pixels;
        else
            EXPECT_NE(raster.pixels, light) << "the dark theme looks like the light one";
    }
}
} // namespace

}  // namespace embedded_description_tests
