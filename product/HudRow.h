#pragma once

// The window's one heads-up row.

#include "product/CanvasTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct HudState
{
    // The plain parameter value.
    float value;
    std::string text;
};

struct HudCellConfig
{
    bool flag;
    std::int32_t parameter;
    // On the canvas; the row places the cell's button at these bounds less its own position.
    CanvasRect bounds;
    std::vector<HudState> states;
};

struct HudRowConfig
{
    CanvasRect bounds;
    std::vector<HudCellConfig> cells;
};

extern const HudRowConfig hudRowConfig;
