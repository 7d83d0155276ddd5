/*
 * Checks the form of the two generated files: the gzip header, the top-level keys, the embedded
 * checksum and the structure of every drawing element. The header test reads raw bytes, the others
 * use the parsed documents shared through description() and overlay(). Elements go from
 * forEachElement() to expectWellFormedElement(), which passes their styles to
 * expectWellFormedStyle() and adds up path points with pointsOf(). An ASSERT inside one of these
 * helpers leaves only that helper, so the remaining elements are still checked.
 */
#include "tools/drawing/Md5.h"
#include "tools/drawing/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace drawing_format_tests {

namespace
{
using drawingtest::description;
using drawingtest::overlay;
using nlohmann::json;

TEST(DrawingFormat, BothFilesAreGzipWithoutTimeStampHoldingJsonObjects)
{
    for (const char* path : {ZEB_DRAWING_GZ, ZEB_I18N_GZ})
    {
        const std::string bytes = drawingtest::fileBytes(path);
        // A gzip header takes at least 10 bytes and the trailer 8. The check also makes the
        // indexing below valid.
        ASSERT_GE(bytes.size(), 18u) << path;
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f) << path;
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b) << path;
        // Bytes 4 to 7 hold the modification time. Any other value would make the file depend on
        // when it was generated.
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << path << ": modification time must be 0";
        // Bit 3 of the flag byte says that a file name follows the header.
        EXPECT_EQ(static_cast<unsigned char>(bytes[3]) & 0x08, 0) << path << ": no file name";
    }
    EXPECT_TRUE(description().is_object());
    EXPECT_TRUE(overlay().is_object());
}

TEST(DrawingFormat, DescriptionHasTheTopLevelKeysFlagsAndItsChecksum)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : description().items())
        keys.insert(key);
    const std::set<std::string> expected = {"bg",
                                            "bg-adv",
                                            "clump-labels",
                                            "clump-labels-adv",
                                            "param-bgs",
                                            "param-labels",
                                            "param-string-translations",
                                            "hud-controls",
                                            "flags",
                                            "md5"};
    // Comparing whole sets fails on a missing key as well as on an additional one.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(description().at("flags"), json({{"arm", json::array()}}));

    // The checksum cannot cover itself, so it is taken out of a copy before hashing; the shared
    // document stays complete.
    json withoutChecksum = description();
    const std::string md5 = withoutChecksum.at("md5").get<std::string>();
    withoutChecksum.erase("md5");
    EXPECT_EQ(md5.size(), 32u);
    // The hash is over the compact dump, not over the file's bytes. The dump writes object keys in
    // sorted order, so the same content gives the same text whatever the order in the file.
    EXPECT_EQ(md5, md5Hex(withoutChecksum.dump()));
}

// The points one verb consumes, by verb number; verbs the description does not allow are absent.
int pointsOf(int verb)
{
    // A verb that takes no points returns 0, and -1 marks a number that is not allowed. The verbs
    // 0, 1, 4, 5 together need 1 + 1 + 3 + 0 = 5 points.
    switch (verb)
    {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 0;
    default: return -1;
    }
}

// Accepts integers from zero up; negative numbers and numbers with a decimal point fail.
bool isColour(const json& value)
{
    return value.is_number_unsigned() ||
           (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 0xFFFFFFFFll);
}

bool isNumberList(const json& value, std::size_t count)
{
    if (!value.is_array() || value.size() != count)
        return false;
    // The type is tested first, because get<double>() throws on anything that is no number.
    for (const json& v : value)
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            return false;
    return true;
}

// Every part of a style is optional and is checked only when present, so an empty object passes.
void expectWellFormedStyle(const json& style, const std::string& where)
{
    ASSERT_TRUE(style.is_object()) << where;
    if (style.contains("fill"))
    {
        // A fill is a kind and its data: "f" with one colour, or "g" with exactly two stops, each
        // a colour and a point.
        const json& fill = style.at("fill");
        const std::string kind = fill.at(0).get<std::string>();
        if (kind == "f")
        {
            EXPECT_TRUE(isColour(fill.at(1))) << where;
        }
        else
        {
            ASSERT_EQ(kind, "g") << where;
            ASSERT_EQ(fill.at(1).size(), 2u) << where;
            for (const json& stop : fill.at(1))
                EXPECT_TRUE(isColour(stop.at(0)) && isNumberList(stop.at(1), 2)) << where;
        }
    }
    if (style.contains("stroke"))
    {
        EXPECT_TRUE(isColour(style.at("stroke").at(0)) && style.at("stroke").at(1).get<double>() > 0) << where;
    }
    if (style.contains("dash"))
    {
        // The first entry is a list of even length, the second a single number.
        EXPECT_TRUE(style.at("dash").at(0).size() % 2 == 0 && style.at("dash").at(1).is_number()) << where;
    }
    if (style.contains("shadow"))
    {
        const json& s = style.at("shadow");
        EXPECT_TRUE(s.at(0).is_number() && s.at(1).get<double>() >= 0 && s.at(1).get<double>() <= 1) << where;
        EXPECT_TRUE(isNumberList(s.at(2), 4) && isColour(s.at(3))) << where;
    }
}

void expectWellFormedElement(const json& e, const std::string& where)
{
    expectWellFormedStyle(e.at("default"), where);
    if (e.contains("dark"))
        expectWellFormedStyle(e.at("dark"), where);
    // A missing "bounds" becomes null here and fails the check instead of throwing.
    ASSERT_TRUE(isNumberList(e.value("bounds", json()), 4)) << where << ": bounds";
    EXPECT_GE(e.at("bounds").at(2).get<double>(), 0) << where;
    EXPECT_GE(e.at("bounds").at(3).get<double>(), 0) << where;
    ASSERT_TRUE(e.contains("sk_pts") && e.contains("sk_verbs")) << where;
    int expectedPoints = 0;
    bool first = true;
    for (const json& verb : e.at("sk_verbs"))
    {
        const int points = pointsOf(verb.get<int>());
        // Stops at a verb that is not allowed; its -1 would otherwise lower the sum and spoil the
        // comparison with the number of points.
        ASSERT_GE(points, 0) << where << ": verb " << verb;
        if (first)
        {
            EXPECT_EQ(verb.get<int>(), 0) << where << ": a path starts with a move";
        }
        first = false;
        expectedPoints += points;
    }
    // With no verbs the loop never reaches its check of the first one, so the empty path is caught
    // here.
    EXPECT_FALSE(e.at("sk_verbs").empty()) << where;
    ASSERT_EQ(e.at("sk_pts").size(), static_cast<std::size_t>(expectedPoints)) << where;
    for (const json& p : e.at("sk_pts"))
        EXPECT_TRUE(isNumberList(p, 2)) << where;
}

TEST(DrawingFormat, EveryElementOfBothFilesIsWellFormed)
{
    std::size_t count = 0;
    // The inner lambda captures the key under a new name, since a structured binding cannot be
    // captured directly before C++20.
    for (const json* file : {&description(), &overlay()})
        for (const auto& [key, value] : file->items())
            drawingtest::forEachElement(value, [&count, &name = key](const json& e) {
                ++count;
                expectWellFormedElement(e, name);
            });
    // Fails if the walk found no elements, in which case nothing above would have been checked.
    EXPECT_GT(count, 0u);
}

TEST(DrawingFormat, PanelArtworkLiesOnTheWindow)
{
    for (const char* key : {"bg", "bg-adv"})
        for (const json& e : description().at(key))
        {
            const json& b = e.at("bounds");
            // Both ends of the element count, and the limits themselves are allowed: x 700 with
            // width 37 ends at 737 and passes.
            EXPECT_GE(b.at(0).get<double>(), -1) << key;
            EXPECT_GE(b.at(1).get<double>(), -1) << key;
            EXPECT_LE(b.at(0).get<double>() + b.at(2).get<double>(), 737) << key;
            EXPECT_LE(b.at(1).get<double>() + b.at(3).get<double>(), 383) << key;
        }
}
} // namespace

}  // namespace drawing_format_tests
