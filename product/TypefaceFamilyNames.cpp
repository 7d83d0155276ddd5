/*
 * Maps a font id to its registered family name by array position, so the order of the names is the
 * meaning of the ids.
 */
#include "product/TypefaceFamilyNames.h"

const std::array<std::string, typefaceCount> typefaceFamilyNames = {
    "ZebTextRegular",      "ZebTextItalic",    "ZebTextBold",       "ZebSymbols",         "ZebNumbers",
    "ZebNumbersNarrow",    "ZebPluginSymbols", "ZebTextBoldNarrow", "ZebTextBoldNumbers", "ZebTextNarrowest",
    "ZebTextTableNumbers", "ZebSwissNumbers",  "ZebCustomEmbed",    "ZebTextVariable",
};

std::string typefaceFamilyName(int fontId)
{
    // Checked before the cast, which would turn -1 into a huge index.
    const bool known = fontId >= 0 && fontId < typefaceCount;
    return typefaceFamilyNames[known ? static_cast<std::size_t>(fontId) : 0];
}
