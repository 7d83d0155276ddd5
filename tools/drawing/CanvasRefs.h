#pragma once

#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"

#include <nlohmann/json.hpp>

#include <vector>

// Rectangles that the artwork source names instead of repeating numbers, so that the artwork
// follows the product's layout tables: on the canvas "window", "mainPanel", "advancedPane",
// "strip", "mainToolbar", "banner", "hud", "sketch <id>", "toolbarItem <id>", "control <index>"
// and "value <index>" (a parameter's control and value area); inside a control (the decoration
// under it) "control", "value" and "values" (one rectangle per value, as toggles have them).
// A literal [x, y, width, height] is taken as it is. Unknown names throw std::out_of_range.

std::vector<CanvasRect> canvasRects(const nlohmann::json& reference);
std::vector<CanvasRect> controlRects(const nlohmann::json& reference, const ParameterSpec& spec);

// A parameter's value area on the canvas.
CanvasRect valueAreaOnCanvas(const ParameterSpec& spec);
