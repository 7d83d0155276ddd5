#pragma once

#include "tools/drawing/LabelShaper.h"
#include "tools/drawing/Palette.h"

#include <nlohmann/json.hpp>

// The panel artwork of the drawing description, from the readable source in
// resources/drawing/artwork.json: backgrounds, cards, dividers, shadows and the decorations
// under the controls, placed on the rectangles of the product's layout tables.
//
// A shape of the source: "tag"; its geometry, one of "rect" or "rects" (named or literal
// rectangles, with "inset" and "radius", a number or "corner" for the parameter's corner
// radius, or "circle": true) and "lines" ([x0, y0, x1, y1] each); its style, "fill" (a colour
// name, or {"gradient": [from, to], "direction": "vertical" | "horizontal"}), "stroke"
// ([colour, width]), "dash" ([[intervals], phase]), "shadow" ({"radius", "opacity", "clip",
// "colour"}); and "blur" and "shake" as the description has them. A "ruler" instead draws a
// slider's track with its scale values (see parameterArtwork).

// "bg" or "bg-adv": the shapes on the canvas.
nlohmann::json panelArtwork(const nlohmann::json& shapes, const Palette& palette);

// "param-bgs": {"0": [...], ... "23": [...]} from groups {"parameters": [...], "shapes": [...]}
// in control coordinates; a parameter no group names gets an empty list.
nlohmann::json parameterArtwork(const nlohmann::json& groups, const Palette& palette, const LabelShaper& shaper);
