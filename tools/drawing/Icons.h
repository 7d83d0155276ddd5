#pragma once

#include "platform/gfx/Path.h"
#include "product/CanvasTypes.h"

#include <string>

// Value artwork that is a symbol rather than text, as an outline to be stroked inside a box at
// the origin.
struct Icon
{
    gfx::Path outline;
    CanvasRect box;
    float strokeWidth = 0;
};

// "power": the standby symbol, a broken ring with a bar through its gap. Throws
// std::out_of_range for another name.
Icon makeIcon(const std::string& name);
