#pragma once

#include "product/CanvasTypes.h"

#include <vector>

// Where a control takes the pointer, in control coordinates.

// Inside a rectangle with positive width and height, edges included.
bool isExcludedFromHits(const std::vector<CanvasRect>& exclusions, float x, float y);

// Inside the value area: left and top edges included, right and bottom edges not.
bool isInValueArea(const CanvasRect& valueArea, float x, float y);
