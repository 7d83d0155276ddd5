/*
 * Checks the content of the parsed drawing description and its language overlay against the
 * product's tables of parameters, heads-up cells, window rectangles and language codes. The
 * description supplies English and the overlay the other languages, so tests on translations first
 * join the two through merged(), while tests on English read the description directly. Parameters,
 * values, cells and columns are looked up by their number written as a decimal string. Geometry is
 * tested in two ways: inside() compares an element's stated bounds with a rectangle, and inkOf()
 * measures the points of its path.
 */
#include "product/HudRow.h"
#include "product/Languages.h"
#include "product/ParameterSpec.h"
#include "product/WindowRects.h"
#include "tools/drawing/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace drawing_content_tests {

namespace
{
using drawingtest::description;
using drawingtest::overlay;
using nlohmann::json;

// The parameters whose value labels the indexed controls and toggles read.
constexpr int valueLabelParameters[] = {0, 5, 6, 7, 8, 11, 17, 18, 19};

// Returns the member, or a shared null when node is no object or lacks the key, so calls can be
// nested through missing levels without an exception. A null counts as empty() and is no array, so
// both kinds of check made on the result fail as ordinary expectations. The result refers into
// node and must not outlive it.
const json& at(const json& node, const std::string& key)
{
    static const json none;
    return node.is_object() && node.contains(key) ? node.at(key) : none;
}

// Works on a copy: description() is shared by the whole test program and must keep its
// English-only content for the comparisons made after a merge.
json merged()
{
    json m = description();
    // The second argument makes update() merge objects level by level. Without it the overlay's
    // "param-labels" would replace the whole object of that name, and the English labels with it.
    m.update(overlay(), true);
    return m;
}

TEST(DrawingContent, EveryKeyTheWindowReadsHasEnglish)
{
    const json& d = description();
    // A missing top-level key throws from the member function at() and ends the test; the helper
    // at() covers the level below, where a missing language is reported as a failed expectation.
    EXPECT_FALSE(at(d.at("clump-labels"), "en").empty());
    EXPECT_TRUE(at(d.at("clump-labels-adv"), "en").is_array())
        << "present, and empty: no English advanced group labels";
    EXPECT_EQ(d.at("bg").size() > 0 && d.at("bg-adv").size() > 0, true);
    for (const ParameterSpec& spec : parameterSpecs)
    {
        // Keys are decimal strings without padding, so index 7 is looked up as "7".
        const std::string index = std::to_string(spec.index);
        EXPECT_TRUE(at(d.at("param-bgs"), index).is_array()) << index;
        EXPECT_TRUE(at(at(d.at("param-labels"), index), "en").is_array()) << index;
    }
    for (const int p : valueLabelParameters)
    {
        // The number p is a position in parameterSpecs here and a key of the description below, so
        // the table has to be in index order for the two to mean the same parameter.
        const ParameterSpec& spec = parameterSpecs.at(static_cast<std::size_t>(p));
        // With no value names the loop below would run zero times and the parameter would pass
        // unchecked.
        ASSERT_FALSE(spec.valueNames.empty()) << p;
        for (std::size_t v = 0; v < spec.valueNames.size(); ++v)
            EXPECT_FALSE(
                at(at(at(d.at("param-string-translations"), std::to_string(p)), std::to_string(v)), "en").empty())
                << "parameter " << p << " value " << spec.valueNames[v];
    }
    // Each state of a cell is one column: cell 0 with state 2 is read from hud-controls, "0", "2",
    // "en".
    for (std::size_t cell = 0; cell < hudRowConfig.cells.size(); ++cell)
        for (std::size_t column = 0; column < hudRowConfig.cells[cell].states.size(); ++column)
            EXPECT_FALSE(at(at(at(d.at("hud-controls"), std::to_string(cell)), std::to_string(column)), "en").empty())
                << "cell " << cell << " column " << column;
}

TEST(DrawingContent, DescriptionIsEnglishOnlyAndOverlayHasNoEnglish)
{
    int languages = 0;
    // The lambda receives itself as self, since it cannot name itself inside its own body. It
    // descends through objects only and stops at arrays, so keys inside the elements of a label
    // list are not counted.
    const auto count = [&](const json& node, const auto& self) -> void {
        if (!node.is_object())
            return;
        for (const auto& [key, value] : node.items())
        {
            // The condition groups as (key == code && code != "en") ? 1 : 0, so a single foreign
            // language key anywhere in the nested maps makes the total 1 and fails the test.
            for (const std::string_view code : languageCodes)
                languages += key == code && code != "en" ? 1 : 0;
            self(value, self);
        }
    };
    count(description(), count);
    EXPECT_EQ(languages, 0);
    // The dump writes every key in quotes, so one text search finds an "en" key at any depth,
    // inside arrays too.
    EXPECT_FALSE(overlay().dump().find("\"en\"") != std::string::npos);
    const std::set<std::string> labelKeys = {"clump-labels", "clump-labels-adv", "param-labels",
                                             "param-string-translations", "hud-controls"};
    for (const auto& [key, value] : overlay().items())
        EXPECT_TRUE(labelKeys.count(key)) << key << " is not a key of labels";
}

// Every language map of the label keys after the merge: group labels, control labels and
// heads-up columns hold all thirteen codes; English is the description's own.
TEST(DrawingContent, MergingTheOverlayAddsTheLanguagesAndKeepsEnglish)
{
    // The pairs below put the merged map of a place first and the description's map of the same
    // place second. They hold copies, so the later loop needs neither document.
    const json m = merged();
    std::vector<std::pair<json, json>> maps = {{m.at("clump-labels"), description().at("clump-labels")},
                                               {m.at("clump-labels-adv"), description().at("clump-labels-adv")}};
    for (const ParameterSpec& spec : parameterSpecs)
        maps.emplace_back(m.at("param-labels").at(std::to_string(spec.index)),
                          description().at("param-labels").at(std::to_string(spec.index)));
    // The merged document is walked and each path looked up in the description with at(), so a
    // cell or column that only the overlay has throws and fails the test.
    for (const auto& [cell, columns] : m.at("hud-controls").items())
        for (const auto& [column, map] : columns.items())
            maps.emplace_back(map, description().at("hud-controls").at(cell).at(column));
    // Parameter 5 is the sample for value labels. Parameter 0 could not serve, as its symbol stays
    // English and its map gains no other codes.
    for (const auto& [values, map] : m.at("param-string-translations").at("5").items())
        maps.emplace_back(map, description().at("param-string-translations").at("5").at(values));

    for (const auto& [after, before] : maps)
    {
        for (const std::string_view code : languageCodes)
            EXPECT_TRUE(after.contains(std::string(code))) << code;
        // An overlay entry under "en" would win over the description's in the merge, so equality
        // shows that English came through untouched.
        EXPECT_EQ(after.at("en"), before.at("en"));
    }
}

TEST(DrawingContent, TranslationsScribblesAndNoneDifferFromEnglish)
{
    const json m = merged();
    // Parameter 1's labels are the sample for this test.
    const json& amount = m.at("param-labels").at("1");
    for (const std::string_view code : languageCodes)
    {
        const json& list = amount.at(std::string(code));
        // "none" is a language with an empty list: the key must exist, or at() throws, but it
        // holds no label.
        if (code == "none")
        {
            EXPECT_TRUE(list.empty());
        }
        else if (code != "en")
        {
            EXPECT_NE(list, amount.at("en")) << code;
        }
        if (code == "zxx")
            for (const json& e : list)
            {
                EXPECT_FALSE(e.at("default").contains("fill")) << "scribbles are pen strokes";
                EXPECT_TRUE(e.at("default").contains("stroke"));
            }
    }
}

// Every English label line has a line in each of the ten translations and the scribbles; the
// power symbol is the same in every language and stays English.
TEST(DrawingContent, OverlayHasEveryLabelInElevenLanguages)
{
    // Counts elements, not languages: the description holds English alone, so each element found
    // under its label keys is one English line.
    std::size_t english = 0, others = 0;
    const json& d = description();
    for (const char* key :
         {"clump-labels", "clump-labels-adv", "param-labels", "param-string-translations", "hud-controls"})
        drawingtest::forEachElement(d.at(key), [&](const json&) { ++english; });
    // Takes parameter 0's value labels out again, since the overlay has no counterpart for them.
    drawingtest::forEachElement(d.at("param-string-translations").at("0"), [&](const json&) { --english; });
    drawingtest::forEachElement(overlay(), [&](const json&) { ++others; });
    // Without this, two documents without labels would satisfy the comparison below as 0 == 0.
    EXPECT_GT(english, 0u);
    // Eleven is the thirteen codes less "en" and the empty "none". If 30 English elements are
    // found and 2 belong to parameter 0, 28 remain and the overlay must hold 308.
    EXPECT_EQ(others, english * 11);
}

// Bounds are x, y, width, height in the coordinates of area, and touching an edge counts as
// inside. In an area 100 wide from 0, x 90 with width 10 ends at 100 and passes, while x 91 with
// the same width fails.
bool inside(const json& bounds, const CanvasRect& area)
{
    const double x = bounds.at(0).get<double>(), y = bounds.at(1).get<double>();
    const double w = bounds.at(2).get<double>(), h = bounds.at(3).get<double>();
    return x >= area.x && y >= area.y && x + w <= area.x + area.width && y + h <= area.y + area.height;
}

TEST(DrawingContent, EnglishLabelsFitTheirControlsAndGroups)
{
    const json& d = description();
    // Group labels are stored in window coordinates and compared with the panel as it stands.
    // Control, value and heads-up labels below are stored relative to their own box, so their
    // areas start at 0, 0.
    for (const json& e : d.at("clump-labels").at("en"))
        EXPECT_TRUE(inside(e.at("bounds"), mainPanelBounds)) << e.at("bounds");
    for (const ParameterSpec& spec : parameterSpecs)
        for (const json& e : d.at("param-labels").at(std::to_string(spec.index)).at("en"))
            EXPECT_TRUE(inside(e.at("bounds"), {0, 0, spec.bounds.width, spec.bounds.height}))
                << spec.displayName << ' ' << e.at("bounds");
    for (const int p : valueLabelParameters)
    {
        const ParameterSpec& spec = parameterSpecs.at(static_cast<std::size_t>(p));
        for (const auto& [value, map] : d.at("param-string-translations").at(std::to_string(p)).items())
        {
            const std::size_t v = std::stoul(value);
            // A value with a rectangle of its own is held to that one, any other to the shared
            // value area. With two valueRects, value 1 uses valueRects[1] and value 2 uses
            // valueArea. Only the size counts, because the label's bounds start from the box's
            // corner.
            const CanvasRect area = v < spec.valueRects.size() ? spec.valueRects[v] : spec.valueArea;
            for (const json& e : map.at("en"))
                EXPECT_TRUE(inside(e.at("bounds"), {0, 0, area.width, area.height}))
                    << spec.displayName << ' ' << value << ' ' << e.at("bounds");
        }
    }
    // The size of cell 0 is the measure for the labels of all cells.
    const CanvasRect cell = hudRowConfig.cells.at(0).bounds;
    drawingtest::forEachElement(d.at("hud-controls"), [&](const json& e) {
        EXPECT_TRUE(inside(e.at("bounds"), {0, 0, cell.width, cell.height})) << e.at("bounds");
    });
}

// The ink of a label's outline: the box of its points (a curve's control points hold its ink).
struct Ink
{
    // The box starts inside out, so the first point sets all four sides: (3, 7) gives left and
    // right 3, top and bottom 7. Without points, width() and height() stay at -2e9, which meets
    // any upper limit.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Unites the points of all elements in one box. The argument has to be an array of elements; a
// single one must be wrapped with json::array, as iterating an object would visit its members
// instead.
Ink inkOf(const json& elements)
{
    Ink ink;
    for (const json& e : elements)
        for (const json& p : e.at("sk_pts"))
        {
            const double x = p.at(0).get<double>(), y = p.at(1).get<double>();
            // The braces are filled in the order left, top, right, bottom, and all four are
            // computed from the old box before the assignment takes place.
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
        }
    return ink;
}

// Every language's labels, as the window shows them at 100 %, keep clear of the edges of their
// places: a control's label (the controls of the pane's outer column end at the window's edge)
// and a group's title stay 5 units in from their sides, a value's label and a heads-up cell's
// text leave 4 units at each side of their box, and none is taller than its place.
TEST(DrawingContent, EveryLanguagesLabelsFitTheirPlaces)
{
    constexpr double side = 5, boxSide = 4;
    // The groups' titles stand on the cards of the left column, from x 4 to 116.
    constexpr double cardLeft = 4, cardRight = 116;
    const json m = merged();
    for (const std::string_view code : languageCodes)
    {
        const std::string language(code);
        // The messages below do not name the language; this adds it to each failure within the
        // loop.
        SCOPED_TRACE(language);
        for (const json& e : m.at("clump-labels").at(language))
        {
            // Each title is measured alone, in window coordinates. With the card from 4 to 116 and
            // 5 units kept free, its ink has to lie between x 9 and 111.
            const Ink ink = inkOf(json::array({e}));
            EXPECT_GE(ink.left, cardLeft + side) << "group label";
            EXPECT_LE(ink.right, cardRight - side) << "group label";
        }
        for (const ParameterSpec& spec : parameterSpecs)
        {
            const json& labels = m.at("param-labels").at(std::to_string(spec.index)).at(language);
            // The "none" language has no labels, and an empty box has nothing to measure.
            if (labels.empty())
                continue;
            const Ink ink = inkOf(labels);
            EXPECT_GE(ink.left, side) << spec.displayName;
            // The labels are in the control's own coordinates: in a control 60 wide the ink may
            // run from 5 to 55.
            EXPECT_LE(ink.right, spec.bounds.width - side) << spec.displayName;
            EXPECT_GE(ink.top, 0) << spec.displayName;
            EXPECT_LE(ink.bottom, spec.bounds.height) << spec.displayName;
        }
        for (const int p : valueLabelParameters)
        {
            const ParameterSpec& spec = parameterSpecs.at(static_cast<std::size_t>(p));
            for (const auto& [value, map] : m.at("param-string-translations").at(std::to_string(p)).items())
            {
                // Parameter 0's map has no entry for the translated languages, so the key is
                // tested before at(), which would throw.
                if (!map.contains(language) || map.at(language).empty())
                    continue;
                const std::size_t v = std::stoul(value);
                const CanvasRect area = v < spec.valueRects.size() ? spec.valueRects[v] : spec.valueArea;
                const Ink ink = inkOf(map.at(language));
                // Only the size of the ink is compared, not its position. A box 40 wide leaves 32
                // units for the text.
                EXPECT_LE(ink.width(), area.width - 2 * boxSide) << spec.displayName << ' ' << value;
                EXPECT_LE(ink.height(), area.height) << spec.displayName << ' ' << value;
            }
        }
        const CanvasRect cell = hudRowConfig.cells.at(0).bounds;
        for (const auto& [column, map] : m.at("hud-controls").at("0").items())
        {
            // An empty list needs no skip here: its width and height of -2e9 meet both limits.
            const Ink ink = inkOf(map.at(language));
            EXPECT_LE(ink.width(), cell.width - 2 * boxSide) << "heads-up column " << column;
            EXPECT_LE(ink.height(), cell.height) << "heads-up column " << column;
        }
    }
}

// The output level's bar (8 units wide, centred on the Output slider's track) rises over the
// slider's ruler: the ruler's numbers stand clear of it, beside the track.
TEST(DrawingContent, TheOutputScaleStandsClearOfTheLevelBar)
{
    const ParameterSpec& output = parameterSpecs.at(10);
    // The value area is relative to the control, as the ruler's points are. With x 10 and width 20
    // the track is at 20, and the numbers must end at 16 or before.
    const double track = output.valueArea.x + output.valueArea.width / 2;
    constexpr double barHalfWidth = 4;
    const json& ruler = description().at("param-bgs").at("10");
    // Calling back() on an empty array is undefined, so the test has to stop here if the ruler has
    // no elements.
    ASSERT_FALSE(ruler.empty());
    // The numbers are the ruler's last element.
    const Ink numbers = inkOf(json::array({ruler.back()}));
    EXPECT_LE(numbers.right, track - barHalfWidth);
    EXPECT_GE(numbers.left, 0);
    EXPECT_GE(numbers.top, 0);
    EXPECT_LE(numbers.bottom, output.bounds.height);
}

// The decorations follow the product's tables: a switch's or number box's well is its value
// area, a toggle's wells are its value buttons.
TEST(DrawingContent, ControlDecorationsStandOnTheTablesRectangles)
{
    const json& bgs = description().at("param-bgs");
    for (const int p : {5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 20, 21})
    {
        const ParameterSpec& spec = parameterSpecs.at(static_cast<std::size_t>(p));
        // The well must be the first element of the control's background; further elements are not
        // looked at.
        const json& b = bgs.at(std::to_string(p)).at(0).at("bounds");
        // The stated bounds lie half a unit inside the value area on each side: an area from x 10
        // with width 40 gives x 10.5 and width 39, ending at 49.5.
        EXPECT_NEAR(b.at(0).get<double>(), spec.valueArea.x + 0.5, 0.01) << p;
        EXPECT_NEAR(b.at(1).get<double>(), spec.valueArea.y + 0.5, 0.01) << p;
        EXPECT_NEAR(b.at(2).get<double>(), spec.valueArea.width - 1, 0.01) << p;
        EXPECT_NEAR(b.at(3).get<double>(), spec.valueArea.height - 1, 0.01) << p;
    }
    for (const int p : {17, 18})
    {
        const ParameterSpec& spec = parameterSpecs.at(static_cast<std::size_t>(p));
        const json& b = bgs.at(std::to_string(p)).at(0).at("bounds");
        // Value buttons are stored in window coordinates, unlike valueArea, so the control's own x
        // is subtracted before comparing. One element spans the buttons from first to last.
        const CanvasRect& first = spec.valueRects.front();
        const CanvasRect& last = spec.valueRects.back();
        EXPECT_NEAR(b.at(0).get<double>(), first.x - spec.bounds.x + 0.5, 0.01) << p;
        // For a control at x 200 whose last button starts at 250 and is 30 wide, the right edge is
        // expected at 280 - 200 - 0.5 = 79.5.
        EXPECT_NEAR(b.at(0).get<double>() + b.at(2).get<double>(), last.x + last.width - spec.bounds.x - 0.5, 0.01)
            << p;
    }
}
} // namespace

}  // namespace drawing_content_tests
