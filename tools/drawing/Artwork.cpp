/*
 * Turns the shapes of the artwork source into drawing elements for the canvas and for the
 * parameters' controls. shapeElement builds a shape's path first, takes the bounds of that path
 * and then builds the style, because a gradient is laid across those bounds. Both entry points
 * share this route and differ in the resolver they hand down, which turns a rectangle reference
 * into canvas or control coordinates. Parameter groups may also hold rulers, which addRuler draws
 * from the parameter's own scale labels.
 */
#include "tools/drawing/Artwork.h"

#include "product/ParameterSpec.h"
#include "tools/drawing/CanvasRefs.h"
#include "tools/drawing/Elements.h"
#include "tools/drawing/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{
using nlohmann::json;
using RectResolver = std::function<std::vector<CanvasRect>(const json&)>;

// Parts that the shape does not name are left out of the style. Colour names go through the
// palette, which gives a light and a dark colour, so both themes are filled together.
ThemedStyle styleOf(const json& shape, const CanvasRect& bounds, const Palette& palette, const RectResolver& rects)
{
    ThemedStyle style;
    if (const auto fill = shape.find("fill"); fill != shape.end())
    {
        if (fill->is_string())
            style.fill(palette.at(fill->get<std::string>()));
        else
        {
            const json& stops = fill->at("gradient");
            const bool horizontal = fill->value("direction", "vertical") == "horizontal";
            // The gradient runs from one edge of the bounds to the opposite one. For bounds of 10,
            // 20, 100, 40 a vertical gradient goes from (10, 20) to (10, 60) and a horizontal one
            // from (10, 20) to (110, 20).
            const float x1 = horizontal ? bounds.x + bounds.width : bounds.x;
            const float y1 = horizontal ? bounds.y : bounds.y + bounds.height;
            style.gradient(palette.at(stops.at(0).get<std::string>()), palette.at(stops.at(1).get<std::string>()),
                           bounds.x, bounds.y, x1, y1);
        }
    }
    if (const auto stroke = shape.find("stroke"); stroke != shape.end())
        style.stroke(palette.at(stroke->at(0).get<std::string>()), stroke->at(1).get<float>());
    if (const auto dash = shape.find("dash"); dash != shape.end())
        style.dash(dash->at(0).get<std::vector<float>>(), dash->at(1).get<float>());
    // The clip is a rectangle reference like the geometry's; where it stands for several
    // rectangles, the first one is used.
    if (const auto shadow = shape.find("shadow"); shadow != shape.end())
        style.shadow(shadow->at("radius").get<float>(), shadow->at("opacity").get<float>(),
                     rects(shadow->at("clip")).front(), palette.at(shadow->at("colour").get<std::string>()));
    return style;
}

gfx::Path geometryOf(const json& shape, float cornerRadius, const RectResolver& rects)
{
    gfx::Path path;
    // Lines take precedence over rectangles, and inset, radius and circle are not read for them.
    if (const auto lines = shape.find("lines"); lines != shape.end())
    {
        for (const json& l : *lines)
            addLine(path, l.at(0).get<float>(), l.at(1).get<float>(), l.at(2).get<float>(), l.at(3).get<float>());
        return path;
    }
    const json& reference = shape.contains("rect") ? shape.at("rect") : shape.at("rects");
    std::vector<CanvasRect> list;
    if (shape.contains("rect"))
        list = rects(reference);
    else
        for (const json& r : reference)
            for (const CanvasRect& c : rects(r))
                list.push_back(c);
    const float inset = shape.value("inset", 0.0f);
    const json radius = shape.value("radius", json(0));
    // A radius given as a string stands for the parameter's corner radius, for which panelArtwork
    // passes 0.
    const float r = radius.is_string() ? cornerRadius : radius.get<float>();
    for (const CanvasRect& rect : list)
    {
        const CanvasRect inner = insetRect(rect, inset, inset, inset, inset);
        if (shape.value("circle", false))
            addEllipse(path, inner);
        else
            addRoundedRect(path, inner, r);
    }
    return path;
}

json shapeElement(const json& shape, float cornerRadius, const Palette& palette, const RectResolver& rects)
{
    const gfx::Path path = geometryOf(shape, cornerRadius, rects);
    const CanvasRect bounds = boundsOf(path);
    json element = makeElement(path, bounds, styleOf(shape, bounds, palette, rects), shape.value("tag", "?"));
    // These two are copied from the source unchanged and stay absent when the shape lacks them.
    for (const char* key : {"blur", "shake"})
        if (shape.contains(key))
            element[key] = shape.at(key);
    return element;
}

// A scale value as the ruler shows it: whole numbers, a plus sign on the positive side of a
// range that goes below zero, and a true minus sign.
std::string scaleText(float value, const ParameterSpec& spec)
{
    // Rounding comes before the choice of sign, so -0.4 shows as 0 without a minus. With a minimum
    // of -10 the value 5 becomes +5; with a minimum of 0 it stays 5.
    const long v = std::lround(value);
    std::string text = v < 0 ? "\u2212" : spec.minimum < 0 && v > 0 ? "+" : "";
    text.append(std::to_string(std::labs(v)));
    return text;
}

// A slider's track along its value axis, broken where its scale values sit on it (the thumb
// slides over them; pressing one sets its value), and the values themselves. A slider listed under
// "beside" has its values that far before the track instead (left of an upright one, above a level
// one), where a level bar drawn along the track leaves them readable, and its track whole.
void addRuler(json& list, const json& ruler, const ParameterSpec& spec, const Palette& palette,
              const LabelShaper& shaper)
{
    const LabelFont font{ruler.at("weight").get<float>(), ruler.at("size").get<float>(), 0};
    const float gap = ruler.at("gap").get<float>();
    // The per-slider settings are keyed by the parameter index as text. A missing entry gives 0,
    // which means that the values sit on the track.
    const float beside = ruler.value("beside", json::object()).value(std::to_string(spec.index), 0.0f);
    const json texts = ruler.value("texts", json::object()).value(std::to_string(spec.index), json::array());
    const CanvasRect& v = spec.valueArea;
    const float axisStart = spec.horizontal ? v.x : v.y, axisEnd = spec.horizontal ? v.x + v.width : v.y + v.height;
    const float across = spec.horizontal ? v.y + v.height / 2 : v.x + v.width / 2;

    std::vector<float> centres;
    gfx::Path numbers;
    for (std::size_t i = 0; i < spec.scaleLabels.size(); ++i)
    {
        const ParameterScaleLabel& label = spec.scaleLabels[i];
        const float centre = (label.start + label.end) / 2;
        if (beside == 0)
            centres.push_back(centre);
        // A text listed at this position replaces the number; positions past the end of the list
        // fall back to the rounded value.
        const std::string text = i < texts.size() ? texts[i].get<std::string>() : scaleText(label.value, spec);
        ShapedLabel shaped = shaper.shape(text, font, {}, spec.bounds.width);
        const float acrossStart = beside == 0 ? across - shaped.width / 2 : across - beside - shaped.width;
        // The top of a label is negative, so one with a top of -8 gets its baseline 4 below the
        // track line and is centred on it.
        const float acrossBaseline = beside == 0 ? across - shaped.top / 2 : across - beside;
        const float dx = spec.horizontal ? centre - shaped.width / 2 : acrossStart;
        const float dy = spec.horizontal ? acrossBaseline : centre - shaped.top / 2;
        shaped.outline.transform(gfx::Matrix::Translate(dx, dy));
        numbers.addPath(shaped.outline);
    }
    // The loop below moves forwards along the axis, so it needs the centres ascending whatever
    // order the labels have.
    std::sort(centres.begin(), centres.end());
    gfx::Path track;
    float from = axisStart;
    // One more centre, a gap past the end, makes the loop draw the last piece up to axisEnd. On an
    // axis from 0 to 100 with a gap of 6 and centres at 0, 50 and 100, the pieces are 6 to 44 and
    // 56 to 94. With no other centre the track is the whole 0 to 100.
    centres.push_back(axisEnd + gap);
    for (const float c : centres)
    {
        const float to = std::min(c - gap, axisEnd);
        // Pieces of half a unit or less are skipped, as are the negative ones that arise where two
        // labels stand closer than two gaps.
        if (to - from > 0.5f)
            spec.horizontal ? addLine(track, from, across, to, across) : addLine(track, across, from, across, to);
        from = std::max(from, c + gap);
    }
    ThemedStyle trackStyle, numberStyle;
    trackStyle.stroke(palette.at(ruler.at("track").at(0).get<std::string>()), ruler.at("track").at(1).get<float>());
    numberStyle.fill(palette.at(ruler.at("text").get<std::string>()));
    // The labels can cover the whole axis, which leaves no track to draw.
    if (!track.isEmpty())
        list.push_back(makeElement(track, boundsOf(track), trackStyle, "?"));
    list.push_back(makeElement(numbers, boundsOf(numbers), numberStyle, "?"));
}
} // namespace

json panelArtwork(const json& shapes, const Palette& palette)
{
    json list = json::array();
    for (const json& shape : shapes)
        list.push_back(shapeElement(shape, 0, palette, canvasRects));
    return list;
}

json parameterArtwork(const json& groups, const Palette& palette, const LabelShaper& shaper)
{
    json all = json::object();
    // The lists are made up front and the groups below append to them, so a parameter named by two
    // groups gets the shapes of both, in the order of the groups.
    for (const ParameterSpec& spec : parameterSpecs)
        all[std::to_string(spec.index)] = json::array();
    for (const json& group : groups)
        for (const json& index : group.at("parameters"))
        {
            const ParameterSpec& spec = parameterSpecs.at(index.get<std::size_t>());
            // The resolver is bound to this parameter, so the same group of shapes lands on each
            // control's own rectangles.
            const RectResolver local = [&spec](const json& r) { return controlRects(r, spec); };
            json& list = all[std::to_string(spec.index)];
            for (const json& shape : group.at("shapes"))
            {
                if (shape.contains("ruler"))
                    addRuler(list, shape.at("ruler"), spec, palette, shaper);
                else
                    list.push_back(shapeElement(shape, spec.cornerRadius, palette, local));
            }
        }
    return all;
}
