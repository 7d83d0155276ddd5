/*
 * Gathers glyph runs whose arrays the caller fills in place, then moves them all into one constant
 * blob.
 */
#include "platform/gfx/TextBlobBuilder.h"

#include <utility>

namespace gfx
{
TextBlobBuilder::RunBuffer TextBlobBuilder::allocRunTextPos(const Font& font, int count, std::size_t textOffset)
{
    if (count <= 0)
        return {};
    const auto size = static_cast<std::size_t>(count);
    GlyphRun& run = runs_.emplace_back();
    run.font = font;
    // Sized before the pointers are taken, since a later resize could move the arrays.
    run.glyphs.resize(size);
    run.positions.resize(size);
    run.clusters.resize(size);
    run.textOffset = textOffset;
    return {run.glyphs.data(), run.positions.data(), run.clusters.data()};
}

std::shared_ptr<const TextBlob> TextBlobBuilder::make(float advance, float capHeight)
{
    if (runs_.empty())
        return nullptr;
    // The exchange leaves runs_ definitely empty, ready for the next blob.
    return std::make_shared<const TextBlob>(std::exchange(runs_, {}), advance, capHeight);
}
} // namespace gfx
