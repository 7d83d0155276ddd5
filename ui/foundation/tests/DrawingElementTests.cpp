/*
 * Reads small JSON nodes into drawing lists and checks both the fields that were read and the
 * pixels they give. The usual path is to take a good square, change one part of it, read it with
 * listOf and paint it with drawn on a blank raster. Pixels are 32-bit values with alpha in the top
 * byte and colours premultiplied by it. Soft edges are compared with the integral of a Gaussian at
 * the pixel's centre, within 2 levels, since blurring does not give exact values.
 */
#include "ui/foundation/ZevDrawingData.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace drawing_element_tests {

namespace
{
using gfxtest::Raster;
using juce::ZevDrawingData;
using juce::ZevDrawingList;
using nlohmann::json;

constexpr std::uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu;

// The defaults are the plain case: the default style and no hidden parameter, so an element that
// waits for hidden parameters is left out.
ZevDrawingList listOf(const json& node, const std::string& style = "default", const std::set<int>& hidden = {})
{
    return ZevDrawingData::makeDrawingList(node, style, hidden);
}

Raster drawn(const ZevDrawingList& list, int width, int height)
{
    Raster raster(width, height);
    list.draw(&raster.canvas());
    return raster;
}

// The Gaussian's integral up to x.
double phi(double x, double sigma)
{
    // Gives 0.5 at x = 0, so a blurred edge has half its strength exactly on the line. Half a
    // pixel outside, with sigma 2, it gives about 0.40, and half a pixel inside about 0.60.
    return 0.5 * (1 + std::erf(x / (sigma * std::sqrt(2.0))));
}

bool isBlank(const Raster& raster)
{
    for (const std::uint32_t p : raster.pixels)
        if (p != 0)
            return false;
    return true;
}

TEST(DrawingElements, ShadowIsABlurredHalfAlphaCopyOverTheFillInsideItsClip)
{
    json element = squareElement(500, 100, 100, red);
    // Radius, opacity, clip rectangle and colour, here opaque black. The clip starts at column
    // 520, inside the square's 500 to 600, so the left side is cut off sharply, while the right
    // and bottom edges lie well within it and show the blur.
    element["default"]["shadow"] = {1.5, 0.5, {520, 0, 216, 360}, 4278190080u};
    const ZevDrawingList list = listOf(json::array({element}));
    ASSERT_EQ(list.elements.size(), 1u);
    const auto& e = list.elements[0];
    ASSERT_TRUE(e.shadow.isValid());
    EXPECT_EQ(e.shadow.value().radius, 1) << "1.5 truncated";
    EXPECT_EQ(e.shadow.value().colour, 0x80000000u) << "0.5 x 255 rounded";
    EXPECT_EQ(std::vector<int>({e.shadow.value().clipX, e.shadow.value().clipY, e.shadow.value().clipWidth,
                                e.shadow.value().clipHeight}),
              std::vector<int>({520, 0, 216, 360}));
    // Both forms of the fill have to be cleared, or red would show through the half-transparent
    // shadow.
    EXPECT_EQ(e.fillColour, 0u) << "a shadow takes the solid fill's place";
    EXPECT_EQ(e.juceFill.colour, juce::Colours::transparentBlack);

    const Raster raster = drawn(list, 740, 370);
    saveRaster(raster);
    // Radius 1 is drawn as radius 0.5: a deviation of 0.57735 x 0.5 + 0.5.
    const double sigma = 0.788675;
    for (int x = 495; x < 520; ++x)
        ASSERT_EQ(raster.at(x, 150), 0u) << "left of the clip, column " << x;
    EXPECT_EQ(raster.at(560, 150), 0x80000000u) << "inside: black at alpha 128, no red fill";
    // The square ends at row 200. Row 199 has its centre half a pixel inside and gets about 94 of
    // 128, row 200 half a pixel outside and about 34.
    for (int y = 190; y < 210; ++y)
        EXPECT_NEAR(raster.alphaAt(560, y), 128 * (1 - phi(y + 0.5 - 200, sigma)), 2.0) << "row " << y;
    for (int x = 590; x < 610; ++x)
        EXPECT_NEAR(raster.alphaAt(x, 150), 128 * (1 - phi(x + 0.5 - 600, sigma)), 2.0) << "column " << x;
}

TEST(DrawingElements, HiddenUnlessAllItsParametersAreHidden)
{
    json element = squareElement(0, 0, 10, red);
    // Both parameters must be among the hidden ones before this element appears; other hidden
    // parameters make no difference.
    element["hideIfParametersVisible"] = {3, 4};
    json empty = squareElement(0, 0, 10, blue);
    empty["hideIfParametersVisible"] = json::array();
    const json node = json::array({element, empty});
    const struct
    {
        std::set<int> hidden;
        bool drawn;
    } cases[] = {{{}, false}, {{3}, false}, {{4}, false}, {{3, 4}, true}, {{1, 3, 4, 7}, true}, {{5, 7}, false}};
    for (const auto& c : cases)
    {
        const ZevDrawingList list = listOf(node, "default", c.hidden);
        ASSERT_EQ(list.elements.size(), c.drawn ? 2u : 1u) << "an empty list hides nothing";
        // The squares cover the same pixels and blue is painted last, so only the first element is
        // drawn: red if it was kept, otherwise the blue one that has moved to the front.
        const Raster raster = drawn(ZevDrawingList{{list.elements.front()}, 1.0f}, 10, 10);
        EXPECT_EQ(raster.at(5, 5), c.drawn ? red : blue);
    }
}

TEST(DrawingElements, AConicVerbLeavesAnEmptyPathThatDrawsNothing)
{
    json element = {{"default", {{"fill", {"f", red}}, {"stroke", {blue, 2}}}},
                    {"sk_pts", {{0, 0}, {10, 0}, {10, 10}}},
                    {"sk_verbs", {0, 3}}};
    // The conic empties the path but does not drop the element: its fill and stroke are still
    // read, and with no path they have nothing to paint.
    const ZevDrawingList list = listOf(json::array({element}));
    ASSERT_EQ(list.elements.size(), 1u);
    EXPECT_TRUE(list.elements[0].path.isEmpty());
    EXPECT_EQ(list.elements[0].fillColour, red);
    EXPECT_TRUE(list.elements[0].stroke.isValid());
    EXPECT_TRUE(isBlank(drawn(list, 12, 12)));
}

TEST(DrawingElements, ListOpacityCompositesTheElementsAsOneLayer)
{
    // The squares overlap in columns 10 to 19. Painted one by one at alpha 128, the overlap would
    // come to about 192 (128 + 128 x 127 / 255); as one layer it is opaque red first and is faded
    // once.
    const json node = json::array({squareElement(0, 0, 20, red), squareElement(10, 0, 20, red)});
    ZevDrawingList list = listOf(node);
    EXPECT_EQ(list.opacity, 1.0f);
    EXPECT_EQ(drawn(list, 30, 20).at(15, 10), red);
    list.opacity = 0.5f;
    const Raster raster = drawn(list, 30, 20);
    saveRaster(raster);
    // 0.5 x 255 rounds to alpha 128; premultiplied red 255 x 128 / 255.
    const std::uint32_t halfRed = 0x80800000u;
    EXPECT_EQ(raster.at(5, 10), halfRed);
    EXPECT_EQ(raster.at(15, 10), halfRed) << "the overlap would be darker without the layer";
    EXPECT_EQ(raster.at(25, 10), halfRed);
}

TEST(DrawingElements, DarkStyleInTheDarkThemeAndDefaultWhereItIsMissing)
{
    json both = squareElement(0, 0, 10, red);
    both["dark"] = {{"fill", {"f", blue}}};
    const json onlyDefault = squareElement(10, 0, 10, green);
    const json node = json::array({both, onlyDefault});
    // The style is looked up for each element by itself, so in the dark theme the second square
    // still shows its default green. A style that neither element has gives the default for both.
    const struct
    {
        const char* style;
        std::uint32_t first, second;
    } cases[] = {{"dark", blue, green}, {"default", red, green}, {"sepia", red, green}};
    for (const auto& c : cases)
    {
        const Raster raster = drawn(listOf(node, c.style), 20, 10);
        EXPECT_EQ(raster.at(5, 5), c.first) << c.style;
        EXPECT_EQ(raster.at(15, 5), c.second) << c.style;
    }
}

TEST(DrawingElements, ShakeIsTheSameOnEveryRepaint)
{
    json shaken = {{"default", {{"stroke", {0xFF000000u, 2}}}},
                   {"sk_pts", {{20, 20}, {180, 20}, {180, 80}, {20, 80}}},
                   {"sk_verbs", {0, 1, 1, 1, 5}},
                   {"shake", {10, 4}}};
    const ZevDrawingList list = listOf(json::array({shaken}));
    const Raster first = drawn(list, 200, 100);
    // Drawing one list twice and reading the JSON anew must both repeat the picture; random
    // numbers carried on from one paint to the next would make the outline jitter.
    const Raster again = drawn(listOf(json::array({shaken})), 200, 100);
    saveRaster(first);
    EXPECT_EQ(first.pixels, drawn(list, 200, 100).pixels);
    EXPECT_EQ(first.pixels, again.pixels) << "a list read again shakes the same way";
    // Without this comparison the checks above would also pass if the shake were ignored.
    shaken.erase("shake");
    EXPECT_NE(first.pixels, drawn(listOf(json::array({shaken})), 200, 100).pixels) << "the shake did nothing";
}

TEST(DrawingElements, DashAndBlurApplyToTheFill)
{
    json dashed = squareElement(10, 10, 40, red);
    // Dashing comes before filling. A side of 40 holds whole periods of 10 on and 10 off, so each
    // dash is a straight piece of one side with no area to fill.
    dashed["default"]["dash"] = {{10, 10}, 0};
    const Raster dashedRaster = drawn(listOf(json::array({dashed})), 60, 60);
    EXPECT_EQ(drawn(listOf(json::array({squareElement(10, 10, 40, red)})), 60, 60).at(30, 30), red);
    EXPECT_EQ(dashedRaster.at(30, 30), 0u) << "dashes of the outline enclose no inside";

    // The raster shows just the left edge, at column 20: the top and bottom are 120 and 80 pixels
    // from row 20, too far to add to the blur. Column 19 gets about 102 and column 20 about 153.
    json blurred = squareElement(20, -100, 200, red);
    blurred["blur"] = {6};
    const Raster raster = drawn(listOf(json::array({blurred})), 60, 40);
    saveRaster(raster);
    // Radius 6 is a deviation of 2.
    for (int x = 10; x < 30; ++x)
        EXPECT_NEAR(raster.alphaAt(x, 20), 255 * phi(x + 0.5 - 20, 2.0), 2.0) << "column " << x;
}

TEST(DrawingElements, GradientFillRunsBetweenItsTwoPoints)
{
    json element = squareElement(0, 0, 100, red);
    element["default"]["fill"] = {"g", {{red, {0, 0}}, {blue, {0, 100}}}};
    const ZevDrawingList list = listOf(json::array({element}));
    ASSERT_EQ(list.elements.size(), 1u);
    // A gradient leaves the solid colour at 0, so the colour has to come from the two stops.
    EXPECT_EQ(list.elements[0].fillColour, 0u);
    EXPECT_EQ(list.elements[0].juceFill.colour, juce::Colours::black);
    const Raster raster = drawn(list, 100, 100);
    saveRaster(raster);
    for (const int y : {0, 25, 50, 99})
    {
        // Measured at the pixel's centre: row 25 gives t = 0.255, so red is about 190 and blue
        // about 65.
        const double t = (y + 0.5) / 100;
        const std::uint32_t p = raster.at(50, y);
        EXPECT_EQ(p >> 24, 255u);
        EXPECT_NEAR(gfxtest::channelR(p), 255 * (1 - t), 2.0) << "row " << y;
        EXPECT_NEAR(gfxtest::channelB(p), 255 * t, 2.0) << "row " << y;
        EXPECT_EQ(raster.at(10, y), p) << "horizontal rows are even";
    }
}

TEST(DrawingElements, AnObjectOfElementsIsReadInKeyOrder)
{
    // nlohmann's default object sorts its keys, so "a" is read first although "b" is written
    // first. Red is then painted below and blue ends up on top.
    const json node = {{"b", squareElement(0, 0, 10, blue)}, {"a", squareElement(0, 0, 10, red)}};
    const ZevDrawingList list = listOf(node);
    ASSERT_EQ(list.elements.size(), 2u);
    EXPECT_EQ(list.elements[0].fillColour, red);
    EXPECT_EQ(drawn(list, 10, 10).at(5, 5), blue);
    // Null, which a failed lookup gives, and a plain string both make an empty list.
    EXPECT_TRUE(listOf(json()).elements.empty());
    EXPECT_TRUE(listOf(json("bg")).elements.empty());
}

TEST(DrawingElements, PartsOfTheWrongShapeAreLeftOutWithoutThrowing)
{
    const json square = squareElement(0, 0, 10, red);
    // Replaces a part of the element itself, while styled replaces one inside its default style.
    // Both work on a copy, so each entry has a single broken part.
    const auto with = [&square](const char* key, json value) {
        json e = square;
        e[key] = std::move(value);
        return e;
    };
    const auto styled = [&square](const char* key, json value) {
        json e = square;
        e["default"][key] = std::move(value);
        return e;
    };
    const json broken = json::array({
        styled("fill", "f"),
        styled("fill", {"f"}),
        styled("fill", {"g", {{red}}}),
        styled("fill", {7, red}),
        styled("stroke", {red}),
        styled("dash", {10, 0}),
        styled("shadow", {1, 0.5, {1, 2}, 0}),
        with("default", "red"),
        with("sk_pts", {{1}, {2, 2}}),
        with("sk_pts", "points"),
        with("sk_verbs", {0, "1"}),
        with("bounds", {1, 2}),
        with("shake", {1}),
        with("blur", json::array()),
        with("hideIfParametersVisible", "3"),
        42,
        "text",
        nullptr,
        json::array(),
    });
    ZevDrawingList list;
    // Reading alone is not enough: what is left of each element must also be drawable.
    EXPECT_NO_THROW(list = listOf(broken));
    Raster raster(12, 12);
    EXPECT_NO_THROW(list.draw(&raster.canvas()));
    // The last four entries are not objects and are dropped, so 15 of 19 stay. That includes the
    // one whose hide list is a string: it counts as having no list and is not hidden.
    EXPECT_EQ(list.elements.size(), broken.size() - 4) << "every object is kept, the rest dropped";
}
} // namespace

}  // namespace drawing_element_tests
