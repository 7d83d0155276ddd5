#pragma once

#include "platform/gfx/Path.h"

#include <string>

// The asemic language shows label-shaped scribbles: a looping pen line per word of the English
// label, over the label's width and from its baseline up to its cap height, to be stroked. The
// same text always gives the same scribble.
gfx::Path scribble(const std::string& englishText, float width, float capHeight);
