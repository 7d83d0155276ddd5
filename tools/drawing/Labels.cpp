/*
 * Sets the product's labels in each of its languages and arranges them as maps from language code
 * to elements. The functions for groups, controls, values and the heads-up row read their part of
 * the source and work out the place and the width allowed. They then call LabelSetter::block
 * through perLanguage, once for each code. The setter looks up text, font and colour, has the
 * lines shaped and stacks them.
 */
#include "tools/drawing/Labels.h"

#include "product/Languages.h"
#include "product/ParameterSpec.h"
#include "tools/drawing/Elements.h"
#include "tools/drawing/Icons.h"
#include "tools/drawing/Scribble.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// Under this code a label is drawn as a stroked scribble the size of its English text, and under
// the next one it has no elements.
constexpr std::string_view kAsemic = "zxx";
constexpr std::string_view kNoLanguage = "none";
// What a label leaves clear at each side of its place, so that a long translation, set smaller to
// fit, still stands apart from the window's edge (the pane's outer controls end at it) and from
// its button's edges.
constexpr float controlLabelMargin = 6;
constexpr float valueLabelMargin = 5;

// One line of a label: its English text and the name of its style.
struct Line
{
    std::string english;
    std::string style;
};

// Where a label's block of lines goes: centred on x with its first baseline at y, or, without
// them, with its box at the origin.
struct Anchor
{
    std::optional<float> centreX;
    std::optional<float> firstBaseline;
};

// Holds references to the source, the palette and the shaper, so these must outlive it; labelKeys
// keeps it for the length of one call.
class LabelSetter
{
public:
    LabelSetter(const json& source, const Palette& palette, const LabelShaper& shaper)
        : source_(source), palette_(palette), shaper_(shaper)
    {
    }

    // The elements of a block of lines in one language; empty for "none".
    json block(const std::vector<Line>& lines, std::string_view code, const Anchor& anchor, float maxWidth) const
    {
        json list = json::array();
        if (code == kNoLanguage)
            return list;
        std::vector<ShapedLabel> shaped;
        float width = 0;
        for (const Line& line : lines)
        {
            // The width limit applies to each line by itself, so a long line is set smaller
            // without shrinking its neighbours.
            shaped.push_back(
                shaper_.shape(textIn(line.english, code), fontOf(line.style), languageFonts(code), maxWidth));
            width = std::max(width, shaped.back().width);
        }
        const float left = anchor.centreX ? *anchor.centreX - width / 2 : 0.0f;
        // Without a given baseline, the first line's top lands on y 0.
        float baseline = anchor.firstBaseline ? *anchor.firstBaseline : -shaped.front().top;
        const float lineGap = source_.value("lineGap", 3.0f);
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            ShapedLabel& s = shaped[i];
            const float x = left + (width - s.width) / 2;
            // The bounds reach from the line's top to its baseline, so descenders hang below them.
            const CanvasRect bounds{x, baseline + s.top, s.width, -s.top};
            const ThemeColour& colour = palette_.at(styleOf(lines[i].style).at("colour").get<std::string>());
            ThemedStyle style;
            gfx::Path outline = std::move(s.outline);
            if (code == kAsemic)
            {
                // The English text was shaped above to get this width and height, so the scribble
                // takes up the same room as the English label.
                outline = scribble(lines[i].english, s.width, -s.top);
                // The pen is a tenth of the style's size but at least 0.8: size 9 gives 0.9, size
                // 6 gives 0.8.
                style.stroke(colour, std::max(0.8f, fontOf(lines[i].style).size * 0.1f));
            }
            else
                style.fill(colour);
            outline.transform(gfx::Matrix::Translate(x, baseline));
            list.push_back(makeElement(outline, bounds, style, "?"));
            // The next top is negative, so subtracting it moves down by that line's height. From a
            // baseline of 20, with a gap of 3 and a next top of -7, the next baseline is 30 and
            // its box starts at 23.
            if (i + 1 < lines.size())
                baseline += lineGap - shaped[i + 1].top;
        }
        return list;
    }

    // An icon takes its colour from the named style but its pen width and box from the icon
    // itself. The result is a list, like that of block.
    json icon(const std::string& name, const std::string& styleName) const
    {
        const Icon made = makeIcon(name);
        ThemedStyle style;
        style.stroke(palette_.at(styleOf(styleName).at("colour").get<std::string>()), made.strokeWidth);
        return json::array({makeElement(made.outline, made.box, style, "?")});
    }

private:
    const json& styleOf(const std::string& name) const { return source_.at("styles").at(name); }

    // A style must give weight and size; tracking is optional.
    LabelFont fontOf(const std::string& name) const
    {
        const json& s = styleOf(name);
        return {s.at("weight").get<float>(), s.at("size").get<float>(), s.value("tracking", 0.0f)};
    }

    LanguageFonts languageFonts(std::string_view code) const
    {
        // A language without an entry gets the defaults: no fallback family, tracking allowed and
        // a scale of 1.
        const json& l = source_.at("languages").value(std::string(code), json::object());
        return {l.value("fallback", ""), l.value("tracked", true), l.value("scale", 1.0f)};
    }

    // English and the asemic scribbles are set from the English text; every other language
    // must have its translation in the table.
    std::string textIn(const std::string& english, std::string_view code) const
    {
        if (code == "en" || code == kAsemic)
            return english;
        // The table is keyed by the English text itself, so changing an English label means
        // changing its key here too. A missing text or language throws.
        return source_.at("texts").at(english).at(std::string(code)).get<std::string>();
    }

    const json& source_;
    const Palette& palette_;
    const LabelShaper& shaper_;
};

// An entry gives either a list of lines or a single text with its style; both forms come out as a
// list.
std::vector<Line> linesOf(const json& entry)
{
    if (entry.contains("lines"))
    {
        std::vector<Line> lines;
        for (const json& l : entry.at("lines"))
            lines.push_back({l.at("text").get<std::string>(), l.at("style").get<std::string>()});
        return lines;
    }
    return {{entry.at("text").get<std::string>(), entry.at("style").get<std::string>()}};
}

// One language map: code -> elements, for every language of the product.
template <typename Make>
json perLanguage(Make&& make)
{
    // The codes come from the product's table, so a language added there is asked for in each map
    // built here.
    json map = json::object();
    for (const std::string_view code : languageCodes)
        map[std::string(code)] = make(code);
    return map;
}

json groupLabels(const json& entries, const LabelSetter& setter)
{
    // The languages are the outer loop, so the blocks of all entries end up in one flat list per
    // language.
    return perLanguage([&](std::string_view code) {
        json list = json::array();
        for (const json& e : entries)
        {
            const Anchor anchor{e.at("centre").at(0).get<float>(), e.at("centre").at(1).get<float>()};
            for (json& element : setter.block(linesOf(e), code, anchor, e.at("maxWidth").get<float>()))
                list.push_back(std::move(element));
        }
        return list;
    });
}

json controlLabels(const json& entries, const LabelSetter& setter)
{
    json all = json::object();
    // Each parameter starts with an empty list for each language, so readers find the same keys
    // whether or not it has a label.
    for (const ParameterSpec& spec : parameterSpecs)
        all[std::to_string(spec.index)] = perLanguage([](std::string_view) { return json::array(); });
    for (const json& e : entries)
    {
        const ParameterSpec& spec = parameterSpecs.at(e.at("parameter").get<std::size_t>());
        const Anchor anchor{spec.bounds.width / 2, e.at("baseline").get<float>()};
        // This replaces the whole map, so a second entry for the same parameter would override the
        // first. The label is centred on the control, and a control 80 wide leaves it 68.
        all[std::to_string(spec.index)] = perLanguage([&](std::string_view code) {
            return setter.block(linesOf(e), code, anchor, spec.bounds.width - 2 * controlLabelMargin);
        });
    }
    return all;
}

// The widest a value's label may be: its own button where the values have one each, else the
// value area, less a margin.
float valueLabelWidth(const ParameterSpec& spec, std::size_t value)
{
    // The value's position in the source list picks its button. A button 50 wide leaves 40 for the
    // label.
    const float width = value < spec.valueRects.size() ? spec.valueRects[value].width : spec.valueArea.width;
    return width - 2 * valueLabelMargin;
}

json valueLabels(const json& entries, const LabelSetter& setter)
{
    // Parameters without an entry get no key here, unlike in controlLabels.
    json all = json::object();
    for (const json& e : entries)
    {
        const ParameterSpec& spec = parameterSpecs.at(e.at("parameter").get<std::size_t>());
        json values = json::object();
        const json& list = e.at("values");
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const json& v = list[i];
            // An icon needs no translation, so it is stored under "en" alone and splitByLanguage
            // finds nothing of it for the overlay.
            if (v.contains("icon"))
                values[std::to_string(i)] = {{"en", setter.icon(v.at("icon"), v.at("style"))}};
            else
                values[std::to_string(i)] = perLanguage([&](std::string_view code) {
                    // The empty anchor puts the label's box at the origin, so its place on the
                    // control is not part of the element.
                    return setter.block(linesOf(v), code, {}, valueLabelWidth(spec, i));
                });
        }
        all[std::to_string(spec.index)] = values;
    }
    return all;
}

// The maps are nested by cell number and then by the column's position in its list. All columns of
// a cell share the entry's width, used as given with no margin taken off, and their boxes stand at
// the origin.
json headsUpLabels(const json& entries, const LabelSetter& setter)
{
    json all = json::object();
    for (const json& e : entries)
    {
        const float width = e.at("maxWidth").get<float>();
        json columns = json::object();
        const json& list = e.at("columns");
        for (std::size_t i = 0; i < list.size(); ++i)
            columns[std::to_string(i)] = perLanguage(
                [&](std::string_view code) { return setter.block(linesOf(list[i]), code, {}, width); });
        all[std::to_string(e.at("cell").get<int>())] = columns;
    }
    return all;
}
} // namespace

json labelKeys(const json& source, const Palette& palette, const LabelShaper& shaper)
{
    // One setter serves all five keys, so they share the same styles, texts and line gap.
    const LabelSetter setter(source, palette, shaper);
    return {
        {"clump-labels", groupLabels(source.at("clump-labels"), setter)},
        {"clump-labels-adv", groupLabels(source.at("clump-labels-adv"), setter)},
        {"param-labels", controlLabels(source.at("param-labels"), setter)},
        {"param-string-translations", valueLabels(source.at("param-string-translations"), setter)},
        {"hud-controls", headsUpLabels(source.at("hud-controls"), setter)},
    };
}
