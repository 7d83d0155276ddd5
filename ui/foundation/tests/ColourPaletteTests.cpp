// The palette's lookups and the two colour lists, checked against the colours worked out here
// from their definitions: literal values, white or black with another alpha, and colours given
// by hue, saturation and brightness.

#include "ui/foundation/ZebThemeColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace colour_palette_tests {

namespace
{
using Pairs = juce::ZebColorPalette::Pairs;

// Hue (0..1), saturation and brightness to ARGB: the value is brightness x 255 rounded to
// nearest (ties to even); the hexcone rule puts the three channels at the value, the value less
// the saturation's share, and between those by the hue's place in its sixth of the circle.
std::uint32_t fromHSB(float hue, float saturation, float brightness, std::uint32_t alpha)
{
    const double v = std::clamp(static_cast<double>(brightness) * 255.0, 0.0, 255.0);
    const auto channel = [](double c) { return static_cast<std::uint32_t>(std::nearbyint(c)); };
    std::array<double, 3> rgb{v, v, v};
    if (saturation > 0.0f)
    {
        const double s = std::min(1.0, static_cast<double>(saturation));
        const double h = (hue - std::floor(hue)) * 6.0;
        const int sector = static_cast<int>(h);
        const double f = h - sector;
        const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
        const std::array<std::array<double, 3>, 6> sectors = {
            {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
        rgb = sectors[static_cast<std::size_t>(sector)];
    }
    return alpha << 24 | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
}

std::uint32_t grey(float brightness)
{
    return fromHSB(0, 0, brightness, 255);
}

// One entry: its colour in the light and the dark theme (the same for the base list), as the
// table states it and, where it is derived from hue, saturation and brightness, as derived.
struct Entry
{
    int id;
    std::uint32_t light, dark;
    std::optional<std::uint32_t> derivedLight, derivedDark;
};

const std::array<Entry, 9> baseEntries = {{
    {0x3000001, 0xFF1E69B4, 0xFF1E69B4, {}, {}},
    {0x3000002, 0xFF1B5086, 0xFF1B5086, {}, {}},
    {0x3000003, 0xF2FFFFFF, 0xF2FFFFFF, {}, {}},
    {0x3000004, 0xBFFFFFFF, 0xBFFFFFFF, {}, {}},
    {0x1006502, 0xFFFFFFFF, 0xFFFFFFFF, {}, {}},
    {0x1000205, 0xFF4B87C3, 0xFF4B87C3, {}, {}},
    {0x1000206, 0xFFFFFFFF, 0xFFFFFFFF, {}, {}},
    {0x1000201, 0xFFFFFFFF, 0xFFFFFFFF, {}, {}},
    {0x1000202, 0x6642A1C7, 0x6642A1C7, fromHSB(197.0f / 360.0f, 0.67f, 0.78f, 102), {}},
}};

const std::array<Entry, 14> themeEntries = {{
    {0x3000005, 0xD9000000, 0xD9FFFFFF, {}, {}},
    {0x3000006, 0xFFF2F2F2, 0xFF0D0D0D, grey(0.95f), grey(0.05f)},
    {0x300000b, 0xFFF7F7F7, 0xFF1A1A1A, {}, {}},
    {0x3000007, 0x8C99CCFF, 0x8C3399FF, fromHSB(210.0f / 360.0f, 0.4f, 1.0f, 140),
     fromHSB(210.0f / 360.0f, 0.8f, 1.0f, 140)},
    {0x3000008, 0xFFF2F2F2, 0xFF393939, grey(0.95f), grey(0.225f)},
    {0x3000009, 0xFFF2F2F2, 0xFF2A2A2A, grey(0.95f), grey(0.165f)},
    {0x1000600, 0xD9000000, 0xD9FFFFFF, {}, {}},
    {0x1000800, 0xD9000000, 0xD9FFFFFF, {}, {}},
    {0x1000900, 0x4C3388FF, 0xA6408FFF, fromHSB(215.0f / 360.0f, 0.8f, 1.0f, 76),
     fromHSB(215.0f / 360.0f, 0.75f, 1.0f, 166)},
    {0x1000700, 0xFFF2F2F2, 0xFF2A2A2A, grey(0.95f), grey(0.165f)},
    {0x1001b00, 0xFFF2F2F2, 0xFF383838, grey(0.95f), grey(0.22f)},
    {0x1001c00, 0xD9000000, 0xD9FFFFFF, {}, {}},
    {0x1000401, 0x26000000, 0x26FFFFFF, {}, {}},
    {0x1000400, 0xFF737373, 0xFFA6A6A6, grey(0.45f), grey(0.65f)},
}};

template <std::size_t n>
Pairs expectedPairs(const std::array<Entry, n>& entries, bool dark)
{
    Pairs pairs;
    for (const Entry& entry : entries)
        pairs.emplace_back(entry.id, dark ? entry.dark : entry.light);
    return pairs;
}

juce::ZebColorPalette lookAndFeelPalette()
{
    Pairs pairs = buildThemeColours(0, false);
    const Pairs theme = buildThemeColours(0, true);
    pairs.insert(pairs.end(), theme.begin(), theme.end());
    return juce::ZebColorPalette(pairs);
}
} // namespace

template <std::size_t n>
void expectDerivedColoursMatch(const std::array<Entry, n>& entries)
{
    for (const Entry& entry : entries)
    {
        EXPECT_EQ(entry.derivedLight.value_or(entry.light), entry.light) << std::hex << entry.id;
        EXPECT_EQ(entry.derivedDark.value_or(entry.dark), entry.dark) << std::hex << entry.id;
    }
}

// The stated values of the derived entries are what their definitions give; the lists are then
// checked against the stated values.
TEST(ColourPalette, DerivedEntriesAreWhatTheirHueSaturationAndBrightnessGive)
{
    expectDerivedColoursMatch(baseEntries);
    expectDerivedColoursMatch(themeEntries);
}

TEST(ColourPalette, ListsHoldEveryEntryInOrder)
{
    EXPECT_EQ(buildThemeColours(1, false), expectedPairs(baseEntries, false));
    EXPECT_EQ(buildThemeColours(0, false), buildThemeColours(1, false));
    for (const int theme : {0, 2, -1, 7})
        EXPECT_EQ(buildThemeColours(theme, true), expectedPairs(themeEntries, false)) << theme;
    EXPECT_EQ(buildThemeColours(1, true), expectedPairs(themeEntries, true));
}

TEST(ColourPalette, ToPairsGivesTheIdsInAscendingOrder)
{
    const juce::ZebColorPalette palette = lookAndFeelPalette();
    const Pairs pairs = palette.toPairs();
    ASSERT_EQ(pairs.size(), 23u);
    EXPECT_EQ(pairs.front().first, 0x1000201);
    EXPECT_EQ(pairs.back().first, 0x300000b);
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));

    // The order of construction does not matter.
    Pairs shuffled = pairs;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    EXPECT_EQ(juce::ZebColorPalette(shuffled).toPairs(), pairs);
}

TEST(ColourPalette, LooksUpAndStoresOnlyTheIdsItHolds)
{
    juce::ZebColorPalette palette = lookAndFeelPalette();
    EXPECT_EQ(palette.getColour(0x3000001), 0xFF1E69B4u);
    EXPECT_EQ(palette.getColour(0x3000007), 0x8C99CCFFu);
    for (const int absent : {0x300000a, 0x1000300, 0, 0x7fffffff})
        EXPECT_EQ(palette.getColour(absent), 0u) << std::hex << absent;

    const Pairs before = palette.toPairs();
    palette.storeColour(0x300000a, 0xFF123456u);
    EXPECT_EQ(palette.toPairs(), before);
    EXPECT_EQ(palette.getColour(0x300000a), 0u);

    // A theme switch stores every entry of the other list; no id is added.
    for (const auto& [id, colour] : buildThemeColours(1, true))
        palette.storeColour(id, colour);
    EXPECT_EQ(palette.getColour(0x3000007), 0x8C3399FFu);
    EXPECT_EQ(palette.getColour(0x3000001), 0xFF1E69B4u);
    EXPECT_EQ(palette.toPairs().size(), 23u);
}

}  // namespace colour_palette_tests
