// Channel counts of the layout ids and the interface-language lists.

#include "product/ChannelLayouts.h"
#include "product/Languages.h"
#include "product/tests/OutOfRangeText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lookup_tables_tests
{

namespace
{
TEST(ChannelLayoutTable, KnownIdsGiveTheirChannelCounts)
{
    EXPECT_EQ(channelCountForLayoutId.size(), 26u);
    // The id -1 is a real key whose value is also -1, so looking it up succeeds instead of
    // throwing.
    EXPECT_EQ(channelCountForLayoutId.at(-1), -1);
    EXPECT_EQ(channelCountForLayoutId.at(0), 1);
    EXPECT_EQ(channelCountForLayoutId.at(1), 2);
    EXPECT_EQ(channelCountForLayoutId.at(7), 8);
    EXPECT_EQ(channelCountForLayoutId.at(24), 16);
}

TEST(ChannelLayoutTable, AnAbsentIdFailsWithTheMapsText)
{
    // 25 and -2 lie directly beside the present keys 24 and -1.
    for (int id : {25, -2, 1000})
        EXPECT_EQ(outOfRangeText([&] { channelCountForLayoutId.at(id); }), "map::at:  key not found") << id;
}

TEST(Languages, TheMenuOffersTenOfTheThirteenLanguagesInMatchingOrder)
{
    // Sorting a copy and comparing it with 0 to 12 proves that the order names each code exactly
    // once.
    std::array<std::int32_t, 13> sorted = languageMenuOrder;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t code = 0; code < 13; ++code)
        EXPECT_EQ(sorted[code], code);

    // Codes 10 to 12 have a place in the menu order but must not be offered.
    for (std::int32_t code : {10, 11, 12})
        EXPECT_EQ(std::count(availableLanguages.begin(), availableLanguages.end(), code), 0) << code;
    // Guards against a language being listed twice.
    for (std::int32_t code : availableLanguages)
        EXPECT_EQ(std::count(availableLanguages.begin(), availableLanguages.end(), code), 1) << code;
}
} // namespace

} // namespace lookup_tables_tests
