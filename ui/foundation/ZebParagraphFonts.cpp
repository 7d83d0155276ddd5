/*
 * Registers typefaces by font id under their family names and keeps one shared collection for the
 * whole process. It is a function-local static, so C++ initialises it once even when several
 * threads ask for it first together.
 */
#include "ui/foundation/ZebParagraphFonts.h"

#include "product/TypefaceFamilyNames.h"

#include <array>

namespace juce
{
std::shared_ptr<gfx::FontCollection> makeParagraphFontCollection(const ZebTypefaces& typefaces)
{
    static constexpr std::array registered = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 13, 11};
    auto collection = std::make_shared<gfx::FontCollection>();
    for (const int fontId : registered)
        collection->registerTypeface(typefaces.get(fontId), typefaceFamilyName(fontId));
    return collection;
}

std::shared_ptr<const gfx::FontCollection> getParagraphFontCollection()
{
    static const std::shared_ptr<const gfx::FontCollection> collection = makeParagraphFontCollection(
        processTypefaces());
    return collection;
}
} // namespace juce
