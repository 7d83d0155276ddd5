#pragma once

#include "platform/gfx/Typeface.h"

#include <cairo.h>

namespace gfx::detail
{
// The typeface's Cairo font face, made on its first use from any thread: a FreeType face of its
// own over the typeface's bytes, its axes set before Cairo wraps it. FreeType faces are made and
// destroyed under one lock; Cairo locks each face while it uses it. Null when FreeType cannot
// read the font.
cairo_font_face_t* cairoFontFace(const Typeface& typeface);
// How many FreeType faces were made for the typeface: 1 once it has been drawn.
int freeTypeFacesCreated(const Typeface& typeface);
} // namespace gfx::detail
