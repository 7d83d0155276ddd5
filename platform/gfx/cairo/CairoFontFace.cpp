/*
 * Turns a typeface's font bytes into a Cairo font face through FreeType. The work runs once per
 * typeface: a FreeType face is opened over the bytes, its axes are set, and Cairo's wrapper then
 * carries an owner record that frees both when Cairo drops the face. One mutex guards the shared
 * FreeType library and the count of faces made.
 */
#include "platform/gfx/cairo/CairoFontFace.h"

#include "platform/gfx/text/TypefaceData.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <cmath>
#include <mutex>
#include <vector>

namespace gfx::detail
{
namespace
{
// Never destroyed: Cairo may release a face while the program ends.
std::mutex& freeTypeLock()
{
    static auto* const lock = new std::mutex;
    return *lock;
}

// Called with the lock held.
FT_Library library()
{
    static FT_Library lib = nullptr;
    // A failed start leaves null, so the next call tries again.
    if (!lib && FT_Init_FreeType(&lib) != 0)
        lib = nullptr;
    return lib;
}

// What a Cairo font face keeps alive until Cairo lets go of it.
struct FaceOwner
{
    FT_Face face;
    hb_blob_t* bytes;
};

// Takes the lock itself, and the mutex is not recursive, so it must not be called with the lock
// held. The blob goes last because FreeType reads the font from those bytes until the face is
// done.
void releaseFace(void* data)
{
    auto* owner = static_cast<FaceOwner*>(data);
    {
        const std::lock_guard lock(freeTypeLock());
        FT_Done_Face(owner->face);
    }
    hb_blob_destroy(owner->bytes);
    delete owner;
}

const cairo_user_data_key_t kFaceOwnerKey{};

FT_Face openFace(const TypefaceData& d)
{
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(d.blob, &length);
    FT_Face face = nullptr;
    const std::lock_guard lock(freeTypeLock());
    FT_Library lib = library();
    if (!lib || FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes), static_cast<FT_Long>(length),
                                   static_cast<FT_Long>(hb_face_get_index(d.face)), &face) != 0)
        return nullptr;
    ++d.drawingFacesCreated;
    if (!d.coordinates.empty())
    {
        std::vector<FT_Fixed> fixed;
        // FreeType takes axis values as 16.16 fixed point: 87.5 becomes 5734400.
        for (const float c : d.coordinates)
            fixed.push_back(static_cast<FT_Fixed>(std::lround(c * 65536.0)));
        FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(fixed.size()), fixed.data());
    }
    return face;
}

cairo_font_face_t* createFontFace(const TypefaceData& d)
{
    FT_Face face = openFace(d);
    if (!face)
        return nullptr;
    cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    auto* owner = new FaceOwner{face, hb_blob_reference(d.blob)};
    // When this fails Cairo has not taken the owner, so it is released by hand, after the font
    // face that refers to it.
    if (cairo_font_face_set_user_data(fontFace, &kFaceOwnerKey, owner, releaseFace) != CAIRO_STATUS_SUCCESS)
    {
        cairo_font_face_destroy(fontFace);
        releaseFace(owner);
        return nullptr;
    }
    return fontFace;
}
} // namespace

cairo_font_face_t* cairoFontFace(const Typeface& typeface)
{
    const TypefaceData& d = typeface.data();
    // A null result is kept too: a font that failed is not tried again.
    std::call_once(d.drawingFaceOnce, [&d] { d.drawingFace = createFontFace(d); });
    return d.drawingFace;
}

int freeTypeFacesCreated(const Typeface& typeface)
{
    const std::lock_guard lock(freeTypeLock());
    return typeface.data().drawingFacesCreated;
}
} // namespace gfx::detail
