#pragma once

#include "platform/gfx/Canvas.h"

#include <nlohmann/json.hpp>

#include <string>

// Draws a list of drawing-description elements with the drawing layer, as the window draws
// them: the theme's style (or "default"), solid or gradient fill, stroke with its dash, a
// shadow clipped to its rectangle, shake and blur. For looking at the generated artwork.
void drawElements(gfx::Canvas& canvas, const nlohmann::json& list, const std::string& styleName);
