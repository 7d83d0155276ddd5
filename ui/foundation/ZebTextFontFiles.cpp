#include "ui/foundation/ZebTextFontFiles.h"

#include "platform/gfx/Typeface.h"
#include "product/SharedFiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace juce
{
namespace
{
// The installed font files of a family, sorted.
std::vector<std::string> filesOfFamily(const char* family)
{
    std::vector<std::string> files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, wanted))
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

bool hasWeightAndSlant(const std::string& file)
{
    const auto typeface = gfx::Typeface::MakeFromFile(file);
    if (!typeface)
        return false;
    const auto axes = typeface->getVariationDesignParameters();
    const auto has = [&axes](gfx::FourByteTag tag) {
        return std::any_of(axes.begin(), axes.end(), [tag](const gfx::VariationAxis& a) { return a.tag == tag; });
    };
    return has(gfx::SetFourByteTag('w', 'g', 'h', 't')) && has(gfx::SetFourByteTag('s', 'l', 'n', 't'));
}

std::string fileOrStandIn(const std::string& sharedPath, const char* standInFamily)
{
    std::error_code error;
    if (std::filesystem::exists(sharedPath, error))
        return sharedPath;
    for (const std::string& file : filesOfFamily(standInFamily))
        if (hasWeightAndSlant(file))
            return file;
    return sharedPath;
}
} // namespace

std::array<std::string, 2> resolveTextFontFiles(const std::array<std::string, 2>& sharedPaths)
{
    return {fileOrStandIn(sharedPaths[0], "Inter"), fileOrStandIn(sharedPaths[1], "Inter Display")};
}

const std::array<std::string, 2>& textFontFiles()
{
    static const std::array<std::string, 2> files = resolveTextFontFiles(textFontPaths);
    return files;
}
} // namespace juce
