/*
 * Shapes one line of text and feeds it to a handler. The text is cut at its first NUL, given bidi
 * levels, split into items of one typeface and level, and the items are shaped in visual order
 * into a list of runs. Only then does the handler hear of them, in two passes over that list:
 * first the measurements, then the glyphs.
 */
#include "platform/gfx/Shaper.h"

#include "platform/gfx/text/Bidi.h"
#include "platform/gfx/text/Shape.h"
#include "platform/gfx/text/Utf8.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace gfx
{
namespace
{
// Saturates instead of wrapping: where size_t has 64 bits, an end of 2^32 + 5 becomes the largest
// unsigned, which HarfBuzz reads as the end of the text, and not 5.
unsigned clampToUnsigned(std::size_t v)
{
    return static_cast<unsigned>(std::min<std::size_t>(v, std::numeric_limits<unsigned>::max()));
}

// One item shaped, waiting to be handed over.
struct ShapedRun
{
    Font font;
    // Points into the items vector in shape, which must not change while runs exist.
    const detail::TextItem* item;
    detail::ShapedGlyphs glyphs;
    float travel = 0;

    // The result refers to this run's font, so the run must stay in place for as long as the info
    // is used.
    RunHandler::RunInfo info() const
    {
        return {font, item->level, {travel, 0}, glyphs.glyphs.size(), {item->start, item->end - item->start}};
    }
};

// With point (5, 0), a first advance of 10 and a second offset of (1, -2), the second glyph goes
// to (16, -2); if offsets are asked for, its position is (15, 0) and the offset is stored apart.
// Glyphs are written without a null check.
void fill(const ShapedRun& run, const RunHandler::Buffer& buffer)
{
    const detail::ShapedGlyphs& shaped = run.glyphs;
    Point pen = buffer.point;
    for (std::size_t i = 0; i < shaped.glyphs.size(); ++i)
    {
        buffer.glyphs[i] = shaped.glyphs[i];
        if (buffer.offsets)
        {
            buffer.positions[i] = pen;
            buffer.offsets[i] = shaped.offsets[i];
        }
        else
            buffer.positions[i] = {pen.x + shaped.offsets[i].x, pen.y + shaped.offsets[i].y};
        if (buffer.clusters)
            buffer.clusters[i] = shaped.clusters[i];
        pen.x += shaped.advances[i];
    }
}
} // namespace

void shape(std::string_view utf8, const Font& font, std::span<const FontFeature> features, std::uint8_t bidiLevel,
           const FontFallback& fallback, RunHandler& handler)
{
    const std::string_view text = detail::untilNul(utf8);
    if (text.empty() || !font.getTypeface())
        return;
    const detail::BidiLevels bidi = detail::resolveBidi(text, bidiLevel);
    const std::vector<detail::TextItem> items = detail::itemize(text, 0, text.size(), bidi.levels, font.getTypeface(),
                                                                fallback);
    std::vector<hb_feature_t> hbFeatures;
    for (const FontFeature& f : features)
        hbFeatures.push_back({f.tag, f.value, clampToUnsigned(f.start), clampToUnsigned(f.end)});
    std::vector<std::uint8_t> levels;
    levels.reserve(items.size());
    for (const detail::TextItem& item : items)
        levels.push_back(item.level);

    // Every run's travel is known before the first is handed over.
    std::vector<ShapedRun> runs;
    // Each index picks an item in text order, so the runs' byte ranges need not ascend.
    for (const std::size_t index : detail::visualOrder(levels))
    {
        const detail::TextItem& item = items[index];
        ShapedRun& run = runs.emplace_back(ShapedRun{Font(item.typeface, font.getSize()), &item,
                                                     detail::shapeItem(text, item, font.getSize(), hbFeatures)});
        for (const float advance : run.glyphs.advances)
            run.travel += advance;
    }

    handler.beginLine();
    for (const ShapedRun& run : runs)
        handler.runInfo(run.info());
    handler.commitRunInfo();
    for (const ShapedRun& run : runs)
    {
        const RunHandler::RunInfo info = run.info();
        fill(run, handler.runBuffer(info));
        handler.commitRunBuffer(info);
    }
    handler.commitLine();
}
} // namespace gfx
