#pragma once

#include "platform/gfx/Path.h"
#include "product/CanvasTypes.h"
#include "tools/drawing/Palette.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Elements of the drawing description: a path with its points and verbs, explicit bounds, a
// tag, and a style per theme ("default" for light, "dark" only where it differs).

// Coordinates and sizes are written to hundredths of a unit, so that the text stays short and
// the same on every run.
double rounded(float value);
nlohmann::json rectJson(const CanvasRect& rect);

// A style for the light and the dark theme, built part by part.
struct ThemedStyle
{
    nlohmann::json light = nlohmann::json::object();
    nlohmann::json dark = nlohmann::json::object();

    void fill(const ThemeColour& colour);
    // Linear from `from` at p0 to `to` at p1.
    void gradient(const ThemeColour& from, const ThemeColour& to, float x0, float y0, float x1, float y1);
    void stroke(const ThemeColour& colour, float width);
    void dash(const std::vector<float>& intervals, float phase);
    // The path filled in the colour at the opacity, blurred by the radius, only inside the clip.
    void shadow(float radius, float opacity, const CanvasRect& clip, const ThemeColour& colour);
};

nlohmann::json makeElement(const gfx::Path& path, const CanvasRect& bounds, const ThemedStyle& style,
                           const std::string& tag);
