// The text block paints the paragraph its owner handed over, as laid out, at the block's origin.

#include "ui/controls/ZebTextBlock.h"
#include "ui/controls/tests/PaintedPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace text_block_tests {

namespace
{
// A whole number, so the cast to int for the block's bounds loses nothing and the wrap width
// equals the block's width.
constexpr float kWidth = 220;

// The order matters: the text takes the block's current style as it is added, and layout() comes
// last because text added after it leaves the paragraph unpainted until the next layout.
std::shared_ptr<juce::ZebParagraph> laidOut(const juce::ZebTextBlock& block, const std::string& text)
{
    auto paragraph = std::make_shared<juce::ZebParagraph>();
    paragraph->reset(false);
    paragraph->addText(text, block.style);
    paragraph->layout(kWidth);
    return paragraph;
}

// What the block's painter paints on a fresh raster.
std::unique_ptr<gfxtest::Raster> painted(juce::ZebTextBlock& block)
{
    auto raster = std::make_unique<gfxtest::Raster>(240, 120);
    block.painter->paint(&raster->canvas());
    return raster;
}
} // namespace

// The expected pixels come from painting the same paragraph directly at (0, 0), so the test holds
// whatever the font's glyphs look like.
TEST(TextBlock, PaintsItsParagraphAtTheOriginAsLaidOutAtTheBlocksWidth)
{
    juce::ZebTextBlock block;
    EXPECT_EQ(block.style.fontId, 1);
    EXPECT_EQ(block.style.fillColour, 0xffffffffu);
    EXPECT_EQ(block.style.alignment, 0);
    EXPECT_FLOAT_EQ(block.style.size, 14.0f);
    EXPECT_TRUE(inkBox(*painted(block)).empty) << "nothing handed over yet";

    block.paragraph = laidOut(block, "The preset could not be saved: the folder is read-only. Choose another one.");
    // Keeps a second owner, because setParagraph() below takes the block's pointer and the
    // reference still has to be painted from this paragraph.
    const auto handedOver = block.paragraph;
    block.setBounds(0, 0, static_cast<int>(kWidth), static_cast<int>(handedOver->paragraph->getHeight()));
    block.painter->setParagraph(std::move(block.paragraph));
    EXPECT_FALSE(block.paragraph);

    const auto raster = painted(block);
    saveScreenshot(*raster, {}, 0xff303840);
    gfxtest::Raster reference(240, 120);
    handedOver->paragraph->paint(&reference.canvas(), 0, 0);
    EXPECT_EQ(raster->pixels, reference.pixels);
    // Left aligned and wrapped at the width: more than one line, starting at the left edge.
    const InkBox ink = inkBox(*raster, 64);
    ASSERT_FALSE(ink.empty);
    EXPECT_LE(ink.left, 2);
    EXPECT_LE(ink.right, kWidth);
    // One line of the 14-pixel font leaves ink well under 30 pixels high, so this height needs a
    // second line.
    EXPECT_GT(ink.bottom - ink.top, 30);
}

TEST(TextBlock, ParagraphWithoutLayoutIsNotPainted)
{
    juce::ZebTextBlock block;
    auto paragraph = std::make_shared<juce::ZebParagraph>();
    paragraph->reset(false);
    paragraph->addText("never laid out", block.style);
    block.painter->setParagraph(std::move(paragraph));
    EXPECT_TRUE(inkBox(*painted(block)).empty);

    // Text added after a layout waits for the next one.
    auto stale = laidOut(block, "laid out");
    stale->addText(" and more", block.style);
    block.painter->setParagraph(std::move(stale));
    EXPECT_TRUE(inkBox(*painted(block)).empty);
}

TEST(TextBlock, ASecondParagraphReplacesTheFirstAndReleasesIt)
{
    juce::ZebTextBlock block;
    auto first = laidOut(block, "First");
    // Observes without owning: a shared copy here would keep the first paragraph alive and
    // expired() could not become true.
    const std::weak_ptr<juce::ZebParagraph> firstAlive = first;
    block.painter->setParagraph(std::move(first));
    const auto withFirst = painted(block);

    auto second = laidOut(block, "Second, longer text");
    // Unlike the first paragraph, this one is deliberately kept alive, as the reference is painted
    // from it.
    const auto secondShared = second;
    block.painter->setParagraph(std::move(second));
    // Checked before the next paint: the old paragraph is released by the replacement itself.
    EXPECT_TRUE(firstAlive.expired());
    const auto withSecond = painted(block);
    gfxtest::Raster reference(240, 120);
    secondShared->paragraph->paint(&reference.canvas(), 0, 0);
    EXPECT_EQ(withSecond->pixels, reference.pixels);
    EXPECT_NE(withSecond->pixels, withFirst->pixels);
}

}  // namespace text_block_tests
