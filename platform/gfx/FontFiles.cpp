/*
 * Asks fontconfig for matching font files and, where axes matter, opens them in turn until one has
 * them all. Sorting the paths makes that choice independent of the order in which fontconfig lists
 * them.
 */
#include "platform/gfx/FontFiles.h"

#include "platform/gfx/text/TypefaceData.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace gfx
{
namespace
{
// An empty list of axes is met by every typeface.
bool hasAxes(const Typeface& typeface, std::span<const FourByteTag> axes)
{
    const auto& own = typeface.data().axes;
    return std::all_of(axes.begin(), axes.end(), [&](FourByteTag tag) {
        return std::any_of(own.begin(), own.end(), [&](const hb_ot_var_axis_info_t& a) { return a.tag == tag; });
    });
}
} // namespace

std::vector<std::string> installedFontFiles(const std::string& family, char32_t character)
{
    std::vector<std::string> files;
    // A pattern left without family and character matches every font.
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (character != 0)
    {
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, character);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        // The pattern holds its own reference to the set, so ours can go.
        FcCharSetDestroy(chars);
    }
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, wanted))
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcChar8* file = nullptr;
            // The string belongs to the font set and is copied before the set is destroyed.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    // One file can be listed for several faces; unique drops only neighbouring duplicates, so the
    // sort comes first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::string findInstalledFontWithAxes(const std::string& family, std::span<const FourByteTag> axes)
{
    // Files that fail to load are skipped.
    for (const std::string& file : installedFontFiles(family))
        if (const auto typeface = Typeface::MakeFromFile(file); typeface && hasAxes(*typeface, axes))
            return file;
    return {};
}
} // namespace gfx
