/*
 * Checks a text cache of limited size: which entry leaves when it is full, what makes two lookups
 * the same key, and how keys are ordered. The cache tests write a mark into an entry's offsetX and
 * look the entry up again: a hit still carries the mark, a newly made entry reads 0. styleOf gives
 * the base style that the tests vary.
 */
#include "ui/foundation/ZebTextCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text_cache_tests {

namespace
{
using juce::ZebParagraph;
using juce::ZebTextCache;
using juce::ZebTextStyle;

ZebTextStyle styleOf(std::uint32_t fill = 0xFF000000u, std::uint32_t outline = 0xFF111111u, float size = 14)
{
    return ZebTextStyle(0, fill, 0, outline, 0, size);
}

// Marks an entry, so that a later lookup tells whether it found the same entry or a new one.
void tag(ZebParagraph* p, float mark)
{
    p->offsetX = mark;
}

TEST(TextCache, EvictsTheOldestInsertedKeyEvenWhenItWasUsed)
{
    ZebTextCache cache(2);
    tag(cache.get("k1", styleOf()), 1);
    tag(cache.get("k2", styleOf()), 2);
    // This hit does not renew k1. Inserting k3 into the full cache of two still evicts k1, where
    // an eviction by last use would have taken k2.
    EXPECT_EQ(cache.get("k1", styleOf())->offsetX, 1) << "a hit";
    tag(cache.get("k3", styleOf()), 3);
    // k1 is looked up last because a miss inserts an entry, which would push k2 out before it was
    // checked.
    EXPECT_EQ(cache.get("k2", styleOf())->offsetX, 2);
    EXPECT_EQ(cache.get("k3", styleOf())->offsetX, 3);
    EXPECT_EQ(cache.get("k1", styleOf())->offsetX, 0) << "k1 was evicted";
}

TEST(TextCache, KeysAreTextAndStyleWithoutTheOutline)
{
    // Room for 20 entries is more than the six distinct keys used below, so an offsetX of 0 means
    // a different key and not an eviction.
    ZebTextCache cache(20);
    ZebParagraph* first = cache.get("Preferences", styleOf());
    tag(first, 1);
    EXPECT_EQ(first->width.value(), 300) << "laid out at 300";
    EXPECT_FALSE(first->isEmpty);
    EXPECT_EQ(cache.get("Preferences", styleOf(0xFF000000u, 0xFFFFFFFFu))->offsetX, 1) << "outline colour";
    ZebTextStyle wideOutline = styleOf();
    wideOutline.outlineWidth = 3;
    EXPECT_EQ(cache.get("Preferences", wideOutline)->offsetX, 1) << "outline width";

    // Each row differs from the first key in one property, so a failure names the property that
    // the key ignores.
    const struct
    {
        const char* what;
        std::string text;
        ZebTextStyle style;
    } different[] = {
        {"fill colour", "Preferences", styleOf(0xFF202020u)},
        {"size", "Preferences", styleOf(0xFF000000u, 0xFF111111u, 15)},
        {"text", "Preferences ", styleOf()},
        {"font id", "Preferences", ZebTextStyle(2, 0xFF000000u, 0, 0xFF111111u, 0, 14)},
        {"alignment", "Preferences", ZebTextStyle(0, 0xFF000000u, 1, 0xFF111111u, 0, 14)},
    };
    for (const auto& d : different)
        EXPECT_EQ(cache.get(d.text, d.style)->offsetX, 0) << d.what;
}

TEST(TextCache, KeyOrderIsByTextBytesThenStyle)
{
    const juce::TextCacheKeyLess less;
    const auto key = [](std::string text, ZebTextStyle style) {
        return juce::TextCacheKey{std::move(text), std::move(style)};
    };
    EXPECT_TRUE(less(key("Ab", styleOf()), key("Abc", styleOf()))) << "the shorter text first";
    // The second text starts with byte 0xC3, which is 195 unsigned and sorts after Z (90); as a
    // signed char it would be -61 and sort before it.
    EXPECT_TRUE(less(key("Z", styleOf()), key("\xC3\xA4", styleOf()))) << "bytes compare unsigned";
    EXPECT_TRUE(less(key("A", styleOf(0xFFFFFFFFu)), key("B", styleOf(0u)))) << "text before style";
    EXPECT_TRUE(less(key("A", styleOf(0u, 0u, 20)), key("A", styleOf(0u, 0u, 21))));
    const ZebTextStyle notANumber = styleOf(0u, 0u, std::nanf(""));
    // Every ordering comparison with NaN is false, so neither size is less and the keys, equal
    // otherwise, come out as equivalent in both directions.
    EXPECT_FALSE(less(key("A", notANumber), key("A", styleOf(0u, 0u, 21))));
    EXPECT_FALSE(less(key("A", styleOf(0u, 0u, 21)), key("A", notANumber))) << "sizes that do not compare are equal";
    EXPECT_TRUE(less(key("A", styleOf(1u, 0u, std::nanf(""))), key("A", styleOf(2u, 0u, 21))))
        << "then the fill colour decides";
}
} // namespace

}  // namespace text_cache_tests
