#pragma once

#include "platform/gfx/Typeface.h"

#include <cairo.h>
#include <hb-ot.h>
#include <hb.h>

#include <mutex>
#include <string>
#include <vector>

namespace gfx::detail
{
// HarfBuzz measures in font units times this, so that variable advances keep their fractions.
inline constexpr int kUnitsScale = 64;

// What stands behind a typeface. The HarfBuzz font, fixed at its axis positions and made
// immutable, does all measuring, shaping and outlines from any thread; the Cairo font face over
// a FreeType face of its own is made on first drawing (cairo/CairoFontFace).
struct TypefaceData
{
    TypefaceData(hb_blob_t* blob, hb_face_t* face, std::vector<float> coordinates);
    ~TypefaceData();
    TypefaceData(const TypefaceData&) = delete;
    TypefaceData& operator=(const TypefaceData&) = delete;

    // Pixels per HarfBuzz unit at a font size.
    float pixelsPerUnit(float size) const { return size / static_cast<float>(unitsPerEm * kUnitsScale); }

    hb_blob_t* blob;
    hb_face_t* face;
    hb_font_t* font;
    unsigned unitsPerEm;
    std::vector<hb_ot_var_axis_info_t> axes;
    std::vector<float> coordinates; // one per axis, in the font's axis order

    mutable std::once_flag drawingFaceOnce;
    mutable cairo_font_face_t* drawingFace = nullptr;
    mutable int drawingFacesCreated = 0; // written under the FreeType lock
};
} // namespace gfx::detail
