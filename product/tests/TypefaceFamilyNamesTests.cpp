// Family names by font id, and the rule for ids outside the table.

#include "product/TypefaceFamilyNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace typeface_family_names_tests {

namespace
{
TEST(TypefaceFamilyNames, EachFontIdHasItsFamilyName)
{
    // Covers the ids 0 to 13 without a gap. The next test relies on 14 being the first id past the
    // end.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "ZebTextRegular"},     {1, "ZebTextItalic"},    {2, "ZebTextBold"},          {3, "ZebSymbols"},
        {4, "ZebNumbers"},         {5, "ZebNumbersNarrow"}, {6, "ZebPluginSymbols"},     {7, "ZebTextBoldNarrow"},
        {8, "ZebTextBoldNumbers"}, {9, "ZebTextNarrowest"}, {10, "ZebTextTableNumbers"}, {11, "ZebSwissNumbers"},
        {12, "ZebCustomEmbed"},    {13, "ZebTextVariable"},
    };
    for (const auto& [fontId, name] : cases)
        EXPECT_EQ(typefaceFamilyName(fontId), name) << "font id " << fontId;
}

TEST(TypefaceFamilyNames, AnIdOutsideTheTableNamesTheRegularTextFace)
{
    // Checks both sides of the table and the extremes of int. Negative ids must be caught before
    // they are used as an index, and all of them fall back to the name of id 0.
    for (int fontId : {14, 15, 1000, INT_MAX, -1, -14, INT_MIN})
        EXPECT_EQ(typefaceFamilyName(fontId), "ZebTextRegular") << "font id " << fontId;
}

TEST(TypefaceFamilyNames, TheRegisteredFontsHaveDistinctFamilies)
{
    // A set drops duplicates, so its size is 12 only if all twelve names differ. An id that fell
    // back to the regular face would repeat the name of id 0 and leave 11.
    std::set<std::string> names;
    for (int fontId : {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 13, 11})
        names.insert(typefaceFamilyName(fontId));
    EXPECT_EQ(names.size(), 12u);
}
} // namespace

}  // namespace typeface_family_names_tests
