/*
 * Shapes one item with HarfBuzz and converts the result from font units to pixels. The buffer is
 * reused by later calls on the same thread, so it is cleared first and its glyphs are copied out
 * before returning.
 */
#include "platform/gfx/text/Shape.h"

#include "platform/gfx/text/TypefaceData.h"

namespace gfx::detail
{
namespace
{
// One buffer per thread, kept between calls.
struct ThreadBuffer
{
    hb_buffer_t* buffer = hb_buffer_create();
    ~ThreadBuffer() { hb_buffer_destroy(buffer); }
};
} // namespace

ShapedGlyphs shapeItem(std::string_view text, const TextItem& item, float size, std::span<const hb_feature_t> features)
{
    ShapedGlyphs out;
    // An item without a typeface or without bytes yields no glyphs, and the buffer is not touched.
    if (!item.typeface || item.end <= item.start)
        return out;
    thread_local ThreadBuffer local;
    hb_buffer_t* buffer = local.buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with the item's range, so letters at its edges can join by context
    // and cluster values count from the start of the text.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(item.start),
                       static_cast<int>(item.end - item.start));
    hb_buffer_set_direction(buffer, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, item.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    const TypefaceData& d = item.typeface->data();
    hb_shape(d.font, buffer, features.data(), static_cast<unsigned>(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float scale = d.pixelsPerUnit(size);
    out.glyphs.reserve(count);
    out.offsets.reserve(count);
    out.advances.reserve(count);
    out.clusters.reserve(count);
    for (unsigned i = 0; i < count; ++i)
    {
        out.glyphs.push_back(static_cast<GlyphID>(infos[i].codepoint));
        // HarfBuzz offsets grow upwards and ours downwards, hence the minus on y.
        out.offsets.push_back(
            {static_cast<float>(positions[i].x_offset) * scale, -static_cast<float>(positions[i].y_offset) * scale});
        out.advances.push_back(static_cast<float>(positions[i].x_advance) * scale);
        out.clusters.push_back(infos[i].cluster);
    }
    return out;
}
} // namespace gfx::detail
