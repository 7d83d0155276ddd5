/*
 * Loads font faces through HarfBuzz and answers questions about them. Files and byte buffers both
 * become a blob, which makeTypeface checks and wraps in a TypefaceData; that object owns the blob,
 * the face and a font set to one position on the variation axes. A clone shares the blob and face
 * by reference and gets a font of its own. Nothing is changed after construction here, so
 * typefaces can be shared.
 */
#include "platform/gfx/Typeface.h"

#include "platform/gfx/text/FontMatch.h"
#include "platform/gfx/text/TypefaceData.h"

#include <algorithm>

namespace gfx
{
namespace detail
{
// Takes over the caller's references to b and f, which the destructor gives back. A coordinate
// list whose length differs from the axis count, such as the empty one from makeTypeface, is
// replaced by the axes' defaults, so coordinates and axes can be indexed together.
TypefaceData::TypefaceData(hb_blob_t* b, hb_face_t* f, std::vector<float> coords)
    : blob(b), face(f), font(hb_font_create(f)), unitsPerEm(hb_face_get_upem(f)), coordinates(std::move(coords))
{
    unsigned count = hb_ot_var_get_axis_count(face);
    axes.resize(count);
    hb_ot_var_get_axis_infos(face, 0, &count, axes.data());
    if (coordinates.size() != axes.size())
    {
        coordinates.clear();
        for (const auto& axis : axes)
            coordinates.push_back(axis.default_value);
    }
    // HarfBuzz reports positions as integers in this scale, so one font unit comes out as
    // kUnitsScale.
    const int scale = static_cast<int>(unitsPerEm) * kUnitsScale;
    hb_font_set_scale(font, scale, scale);
    if (!coordinates.empty())
        hb_font_set_var_coords_design(font, coordinates.data(), static_cast<unsigned>(coordinates.size()));
    // Must follow the setters above, as HarfBuzz ignores changes to an immutable font.
    hb_font_make_immutable(font);
}

TypefaceData::~TypefaceData()
{
    if (drawingFace)
        cairo_font_face_destroy(drawingFace);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

namespace
{
// Takes over the reference to blob.
std::shared_ptr<const Typeface> makeTypeface(hb_blob_t* blob, int index)
{
    // A collection of 4 faces takes indexes 0 to 3. The check comes first because hb_face_create
    // reports no error for a bad index.
    if (index < 0 || static_cast<unsigned>(index) >= hb_face_count(blob))
    {
        hb_blob_destroy(blob);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // HarfBuzz also hands back a face for data it cannot use; having no glyphs gives it away.
    if (hb_face_get_glyph_count(face) == 0)
    {
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return nullptr;
    }
    return std::make_shared<const Typeface>(std::make_unique<TypefaceData>(blob, face, std::vector<float>{}));
}

// Asks for the length first, then for the text. For a name of 4 bytes the buffer gets 5, as
// HarfBuzz also writes a NUL; the second call sets length back to 4 and the resize drops the NUL.
std::string nameOf(hb_face_t* face, hb_ot_name_id_t id)
{
    const hb_language_t english = hb_language_from_string("en", -1);
    unsigned length = hb_ot_name_get_utf8(face, id, english, nullptr, nullptr);
    if (length == 0)
        return {};
    std::string name(length + 1, '\0');
    ++length;
    hb_ot_name_get_utf8(face, id, english, &length, name.data());
    name.resize(length);
    return name;
}
} // namespace
} // namespace detail

Typeface::Typeface(std::unique_ptr<detail::TypefaceData> data) : data_(std::move(data)) {}

Typeface::~Typeface() = default;

std::shared_ptr<const Typeface> Typeface::MakeFromFile(const std::string& path, int index)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    return blob ? detail::makeTypeface(blob, index) : nullptr;
}

std::shared_ptr<const Typeface> Typeface::MakeFromData(const void* bytes, std::size_t size, int index)
{
    // The size is narrowed to unsigned below, so larger buffers are refused here.
    if (!bytes || size == 0 || size > 0x7FFFFFFFu)
        return nullptr;
    hb_blob_t* blob = hb_blob_create_or_fail(static_cast<const char*>(bytes), static_cast<unsigned>(size),
                                             HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    return blob ? detail::makeTypeface(blob, index) : nullptr;
}

std::shared_ptr<const Typeface> Typeface::MakeDefault()
{
    // Initialised once even when threads race; a null result is kept as well.
    static const std::shared_ptr<const Typeface> typeface = detail::matchTypeface("sans-serif", FontStyle{});
    return typeface;
}

std::shared_ptr<const Typeface> Typeface::makeClone(std::span<const VariationCoordinate> coordinates) const
{
    const detail::TypefaceData& d = *data_;
    std::vector<float> values = d.coordinates;
    // On an axis from 100 to 900 a value of 1000 becomes 900. If an axis is named twice, the last
    // value wins.
    for (const VariationCoordinate& c : coordinates)
        for (std::size_t i = 0; i < d.axes.size(); ++i)
            if (d.axes[i].tag == c.axis)
                values[i] = std::clamp(c.value, d.axes[i].min_value, d.axes[i].max_value);
    // shared_from_this needs this typeface to be held by a shared_ptr already.
    if (values == d.coordinates)
        return shared_from_this();
    // The new data releases its blob and face itself, so it needs references of its own.
    return std::make_shared<const Typeface>(std::make_unique<detail::TypefaceData>(
        hb_blob_reference(d.blob), hb_face_reference(d.face), std::move(values)));
}

std::vector<VariationAxis> Typeface::getVariationDesignParameters() const
{
    std::vector<VariationAxis> axes;
    for (const hb_ot_var_axis_info_t& axis : data_->axes)
        axes.push_back({axis.tag, axis.min_value, axis.default_value, axis.max_value});
    return axes;
}

std::vector<VariationCoordinate> Typeface::getVariationDesignPosition() const
{
    std::vector<VariationCoordinate> position;
    for (std::size_t i = 0; i < data_->axes.size(); ++i)
        position.push_back({data_->axes[i].tag, data_->coordinates[i]});
    return position;
}

GlyphID Typeface::unicharToGlyph(char32_t codePoint) const
{
    hb_codepoint_t glyph = 0;
    // A glyph index beyond 16 bits counts as missing, since the cast would turn it into another
    // glyph.
    if (!hb_font_get_nominal_glyph(data_->font, codePoint, &glyph) || glyph > 0xFFFF)
        return 0;
    return static_cast<GlyphID>(glyph);
}

std::string Typeface::getFamilyName() const
{
    std::string name = detail::nameOf(data_->face, HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY);
    return name.empty() ? detail::nameOf(data_->face, HB_OT_NAME_ID_FONT_FAMILY) : name;
}

int Typeface::getUnitsPerEm() const
{
    return static_cast<int>(data_->unitsPerEm);
}
} // namespace gfx
