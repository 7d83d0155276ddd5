#pragma once

#include "tools/drawing/LabelShaper.h"
#include "tools/drawing/Palette.h"

#include <nlohmann/json.hpp>

// The label keys of the drawing description in every language, from the readable source in
// resources/drawing/labels.json: "clump-labels", "clump-labels-adv", "param-labels",
// "param-string-translations" and "hud-controls".
//
// The source holds one table of texts ("texts": English text -> language code -> text), the
// languages with their fallback family and whether letters may be spaced ("languages"), text
// styles (weight, size, tracking, palette colour) and, per key, where each label goes:
// group labels by their centre on the canvas, control labels by their baseline in the control
// (centred on its width), value labels and heads-up columns with their box at the origin
// (their readers centre them). English is shaped from the table's keys; "zxx" gets scribbles
// of the English labels' extents; "none" gets no labels. A value may show an "icon" instead of
// text, the same in every language (readers fall back to English).
nlohmann::json labelKeys(const nlohmann::json& source, const Palette& palette, const LabelShaper& shaper);
