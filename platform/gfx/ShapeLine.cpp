#include "platform/gfx/TextBlob.h"

#include "platform/gfx/text/Bidi.h"
#include "platform/gfx/text/Shape.h"
#include "platform/gfx/text/Utf8.h"

#include <algorithm>
#include <limits>

namespace gfx
{
namespace
{
unsigned clampToUnsigned(std::size_t v)
{
    return static_cast<unsigned>(std::min<std::size_t>(v, std::numeric_limits<unsigned>::max()));
}
} // namespace

std::shared_ptr<const TextBlob> shapeLine(std::string_view utf8, const Font& font,
                                          std::span<const FontFeature> features, std::uint8_t bidiLevel,
                                          const std::string& fallbackFamily, FontStyle fallbackStyle)
{
    const std::string_view text = detail::untilNul(utf8);
    if (text.empty() || !font.getTypeface())
        return nullptr;
    const detail::BidiLevels bidi = detail::resolveBidi(text, bidiLevel);
    const std::vector<detail::TextItem> items = detail::itemize(text, 0, text.size(), bidi.levels, font.getTypeface(),
                                                                {fallbackFamily, fallbackStyle});
    std::vector<hb_feature_t> hbFeatures;
    for (const FontFeature& f : features)
        hbFeatures.push_back({f.tag, f.value, clampToUnsigned(f.start), clampToUnsigned(f.end)});
    std::vector<std::uint8_t> levels;
    levels.reserve(items.size());
    for (const detail::TextItem& item : items)
        levels.push_back(item.level);

    std::vector<GlyphRun> runs;
    float pen = 0, capHeight = 0;
    for (const std::size_t index : detail::visualOrder(levels))
    {
        const detail::TextItem& item = items[index];
        detail::ShapedGlyphs shaped = detail::shapeItem(text, item, font.getSize(), hbFeatures);
        GlyphRun run{Font(item.typeface, font.getSize()), std::move(shaped.glyphs), {}, {}, item.start};
        FontMetrics metrics;
        run.font.getMetrics(&metrics);
        capHeight = std::max(capHeight, metrics.capHeight);
        for (std::size_t i = 0; i < run.glyphs.size(); ++i)
        {
            run.positions.push_back({pen + shaped.offsets[i].x, shaped.offsets[i].y});
            run.clusters.push_back(shaped.clusters[i] - static_cast<std::uint32_t>(item.start));
            pen += shaped.advances[i];
        }
        if (!run.glyphs.empty())
            runs.push_back(std::move(run));
    }
    if (runs.empty())
        return nullptr;
    return std::make_shared<const TextBlob>(std::move(runs), pen, capHeight);
}
} // namespace gfx
