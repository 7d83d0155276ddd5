#pragma once

#include "platform/gfx/Typeface.h"

#include <span>
#include <string>
#include <vector>

namespace gfx
{
// The font files fontconfig lists, in path order, each once: those of the family (any family when
// empty) that have the character (any character when 0).
std::vector<std::string> installedFontFiles(const std::string& family, char32_t character = 0);

// The first, in path order, of the font files fontconfig lists for the family whose variation
// table has every one of the axes; empty when none has. A family may ship several variable
// files (a roman with weight and slant, weight-only roman and italic): this picks by axes, not
// by fontconfig's first match.
std::string findInstalledFontWithAxes(const std::string& family, std::span<const FourByteTag> axes);
} // namespace gfx
