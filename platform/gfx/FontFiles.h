#pragma once

#include "platform/gfx/Typeface.h"

#include <span>
#include <string>

namespace gfx
{
// The first, in path order, of the font files fontconfig lists for the family whose variation
// table has every one of the axes; empty when none has. A family may ship several variable
// files (a roman with weight and slant, weight-only roman and italic): this picks by axes, not
// by fontconfig's first match.
std::string findInstalledFontWithAxes(const std::string& family, std::span<const FourByteTag> axes);
} // namespace gfx
