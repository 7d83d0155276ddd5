#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/FontCollection.h"
#include "platform/gfx/Paragraph.h"
#include "platform/gfx/text/Shape.h"
#include "platform/gfx/text/Utf8.h"

#include <hb.h>

#include <memory>
#include <string>
#include <vector>

namespace gfx::detail
{
// Bytes [start, end) of a paragraph's text in one style.
struct StyledRun
{
    std::size_t start = 0, end = 0;
    TextStyle style;
};

// One item of a styled run, shaped. pen[i] is the pen's x before glyph i, from the item's start;
// pen.back() its whole advance.
struct ShapedItem
{
    TextItem item;
    std::size_t run = 0;
    Font font;
    FontMetrics metrics;
    ShapedGlyphs glyphs;
    std::vector<float> pen;
};

// The smallest piece of text lines break between: one HarfBuzz cluster, its glyphs
// [glyphBegin, glyphEnd) of its item.
struct Cluster
{
    std::size_t start = 0, end = 0; // bytes
    std::size_t item = 0;
    std::size_t glyphBegin = 0, glyphEnd = 0;
    float width = 0;
    bool space = false;       // breaking spaces only; hangs at a line's end
    bool hardBreak = false;   // a line ends after it
    bool breakBefore = false; // a line may start with it
};

// A paragraph's text, shaped once: its items in logical order and its clusters in logical order
// covering the whole text.
struct ParagraphContent
{
    std::string text;
    ParagraphStyle style;
    std::shared_ptr<const FontCollection> fonts;
    std::vector<StyledRun> runs;
    std::vector<Font> runFonts;
    std::vector<std::vector<hb_feature_t>> runFeatures;
    std::vector<ShapedItem> items;
    std::vector<Cluster> clusters;
    Utf16Index utf16{""};
};

std::unique_ptr<ParagraphContent> shapeParagraph(std::string text, std::vector<StyledRun> runs,
                                                 const ParagraphStyle& style,
                                                 std::shared_ptr<const FontCollection> fonts);

// Shapes a text of its own (the ellipsis) left to right in a run's font and features.
std::vector<ShapedItem> shapeInRun(const ParagraphContent& content, std::size_t run, std::string_view text);
} // namespace gfx::detail
