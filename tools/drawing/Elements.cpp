/*
 * Writes paths and styles as the JSON elements of the drawing description. A ThemedStyle gathers
 * its parts for both themes in parallel, and makeElement then joins it with the path's points and
 * verbs. Coordinates and sizes pass through rounded on the way.
 */
#include "tools/drawing/Elements.h"

#include <cmath>

namespace
{
using nlohmann::json;

// Both themes receive the same keys, so the two objects differ only where a colour does.
void setBoth(ThemedStyle& style, const char* key, json light, json dark)
{
    style.light[key] = std::move(light);
    style.dark[key] = std::move(dark);
}
} // namespace

double rounded(float value)
{
    // The result stays a double, since a float such as 12.35 would be written with a long tail of
    // digits. 12.346 becomes 12.35, and -0.004 first becomes -0, which the next line turns into 0.
    const double r = std::round(static_cast<double>(value) * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r; // no "-0"
}

json rectJson(const CanvasRect& rect)
{
    return json::array({rounded(rect.x), rounded(rect.y), rounded(rect.width), rounded(rect.height)});
}

void ThemedStyle::fill(const ThemeColour& colour)
{
    setBoth(*this, "fill", json::array({"f", colour.light}), json::array({"f", colour.dark}));
}

void ThemedStyle::gradient(const ThemeColour& from, const ThemeColour& to, float x0, float y0, float x1, float y1)
{
    // Both themes share the two end points and differ in the colours. The result goes under
    // "fill", so a gradient and a plain fill replace each other.
    const json p0 = json::array({rounded(x0), rounded(y0)}), p1 = json::array({rounded(x1), rounded(y1)});
    const auto stops = [&](Argb a, Argb b) {
        return json::array({"g", json::array({json::array({a, p0}), json::array({b, p1})})});
    };
    setBoth(*this, "fill", stops(from.light, to.light), stops(from.dark, to.dark));
}

void ThemedStyle::stroke(const ThemeColour& colour, float width)
{
    setBoth(*this, "stroke", json::array({colour.light, rounded(width)}), json::array({colour.dark, rounded(width)}));
}

void ThemedStyle::dash(const std::vector<float>& intervals, float phase)
{
    json list = json::array();
    for (const float i : intervals)
        list.push_back(rounded(i));
    const json value = json::array({list, rounded(phase)});
    setBoth(*this, "dash", value, value);
}

void ThemedStyle::shadow(float radius, float opacity, const CanvasRect& clip, const ThemeColour& colour)
{
    const auto value = [&](Argb c) { return json::array({rounded(radius), rounded(opacity), rectJson(clip), c}); };
    setBoth(*this, "shadow", value(colour.light), value(colour.dark));
}

json makeElement(const gfx::Path& path, const CanvasRect& bounds, const ThemedStyle& style, const std::string& tag)
{
    json points = json::array(), verbs = json::array();
    for (const gfx::Point& p : path.points())
        points.push_back(json::array({rounded(p.x), rounded(p.y)}));
    for (const gfx::PathVerb v : path.verbs())
        verbs.push_back(static_cast<int>(v));
    // Each inner pair starts with a string, which makes nlohmann build an object from this list
    // and not an array.
    json element = {{"default", style.light},
                    {"sk_pts", std::move(points)},
                    {"sk_verbs", std::move(verbs)},
                    {"bounds", rectJson(bounds)},
                    {"tag", tag}};
    // When the themes differ at all, the dark style is written complete, including the parts that
    // equal the light one.
    if (style.dark != style.light)
        element["dark"] = style.dark;
    return element;
}
