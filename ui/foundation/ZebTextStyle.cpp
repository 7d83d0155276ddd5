/*
 * Builds a style's font once, at construction, so changing fontId or size afterwards leaves font
 * as it was.
 */
#include "ui/foundation/ZebTextStyle.h"

namespace juce
{
namespace
{
gfx::Font fontOf(int fontId, float size, const std::vector<gfx::VariationCoordinate>& extraAxes,
                 const ZebTypefaces& typefaces)
{
    auto typeface = typefaces.get(fontId);
    // The typeface is shared by everyone using the id, so extra axes go into a clone; a null
    // typeface skips this step.
    if (typeface && !extraAxes.empty())
        typeface = typeface->makeClone(extraAxes);
    return gfx::Font(std::move(typeface), size);
}
} // namespace

ZebTextStyle::ZebTextStyle(int id, std::uint32_t fill, int align, std::uint32_t outline, int outlineW, float textSize,
                           const std::vector<gfx::VariationCoordinate>& extraAxes, const ZebTypefaces& typefaces)
    : fontId(id), font(fontOf(id, textSize, extraAxes, typefaces)), size(textSize), fillColour(fill), alignment(align),
      outlineColour(outline), outlineWidth(outlineW)
{
}
} // namespace juce
