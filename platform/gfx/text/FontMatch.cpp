/*
 * Finds installed typefaces through fontconfig and caches what it opens. A request becomes a
 * pattern, the best match gives a file path and index, and openFile turns these into a typeface
 * that later requests share. Both entry points lock the one process-wide matcher before touching
 * its maps, and hold the lock through the fontconfig calls and the opening of files. The helpers
 * take no lock themselves, so openFile and bestMatch must be called under it.
 */
#include "platform/gfx/text/FontMatch.h"

#include "platform/gfx/text/TypefaceData.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace gfx::detail
{
namespace
{
// fontconfig's width for each width class 1 ... 9.
constexpr int kFcWidths[] = {FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
                             FC_WIDTH_SEMICONDENSED,  FC_WIDTH_NORMAL,         FC_WIDTH_SEMIEXPANDED,
                             FC_WIDTH_EXPANDED,       FC_WIDTH_EXTRAEXPANDED,  FC_WIDTH_ULTRAEXPANDED};

struct Matcher
{
    std::mutex mutex;
    // Keyed by path and fontconfig's full index, so instances of one file are separate entries.
    std::map<std::pair<std::string, int>, std::shared_ptr<const Typeface>> files;
    // Null values are kept too: they record that no font was found for the character.
    std::map<std::tuple<std::string, int, int, int, char32_t>, std::shared_ptr<const Typeface>> characters;
};

Matcher& matcher()
{
    static Matcher m;
    return m;
}

// A named instance of a variable font (fontconfig's index above 16 bits) becomes a clone at its
// coordinates.
std::shared_ptr<const Typeface> openFile(Matcher& m, const std::string& path, int index)
{
    // A failed open leaves a null entry, which is not taken as an answer, so the file is tried
    // again next time.
    auto& cached = m.files[{path, index}];
    if (cached)
        return cached;
    std::shared_ptr<const Typeface> typeface = Typeface::MakeFromFile(path, index & 0xFFFF);
    // Index 0x20000 is face 0 and instance 2; fontconfig counts instances from 1 and HarfBuzz from
    // 0, hence the minus 1 below.
    const unsigned instance = static_cast<unsigned>(index) >> 16;
    if (typeface && instance > 0)
    {
        const TypefaceData& d = typeface->data();
        std::vector<float> values(d.axes.size());
        unsigned count = static_cast<unsigned>(values.size());
        // Coordinates are used only when HarfBuzz reports as many as the typeface has axes;
        // otherwise the typeface stays as opened from the file.
        if (hb_ot_var_named_instance_get_design_coords(d.face, instance - 1, &count, values.data()) == values.size())
        {
            std::vector<VariationCoordinate> coordinates;
            for (std::size_t i = 0; i < values.size(); ++i)
                coordinates.push_back({d.axes[i].tag, values[i]});
            typeface = typeface->makeClone(coordinates);
        }
    }
    cached = typeface;
    return typeface;
}

FcPattern* requestPattern(const std::string& family, FontStyle style)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(style.weight, 1, 1000)));
    // Clamping keeps the table index within 0 to 8: width 5 reads entry 4, normal.
    FcPatternAddInteger(pattern, FC_WIDTH, kFcWidths[std::clamp(style.width, 1, 9) - 1]);
    const int slant = style.slant == FontSlant::Italic    ? FC_SLANT_ITALIC
                      : style.slant == FontSlant::Oblique ? FC_SLANT_OBLIQUE
                                                          : FC_SLANT_ROMAN;
    FcPatternAddInteger(pattern, FC_SLANT, slant);
    return pattern;
}

// Takes over the pattern. Called with the matcher's lock held.
std::shared_ptr<const Typeface> bestMatch(Matcher& m, FcPattern* pattern)
{
    std::shared_ptr<const Typeface> typeface;
    // FcFontMatch needs both substitutions done first, the configuration's before the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(nullptr, pattern, &result))
    {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            // file points into found, so it is copied to a string and used before found is
            // destroyed.
            typeface = openFile(m, reinterpret_cast<const char*>(file), index);
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return typeface;
}
} // namespace

std::shared_ptr<const Typeface> matchTypeface(const std::string& family, FontStyle style)
{
    Matcher& m = matcher();
    const std::lock_guard lock(m.mutex);
    return bestMatch(m, requestPattern(family, style));
}

std::shared_ptr<const Typeface> matchTypefaceForCharacter(const std::string& family, FontStyle style,
                                                          char32_t codePoint)
{
    Matcher& m = matcher();
    const std::lock_guard lock(m.mutex);
    const auto key = std::make_tuple(family, style.weight, style.width, static_cast<int>(style.slant), codePoint);
    if (const auto known = m.characters.find(key); known != m.characters.end())
        return known->second;
    FcPattern* pattern = requestPattern(family, style);
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    // The pattern holds its own reference to the set.
    FcCharSetDestroy(characters);
    std::shared_ptr<const Typeface> typeface = bestMatch(m, pattern);
    // fontconfig answers with its nearest font even when none has the character.
    if (typeface && !typeface->hasGlyph(codePoint))
        typeface = nullptr;
    m.characters[key] = typeface;
    return typeface;
}
} // namespace gfx::detail
