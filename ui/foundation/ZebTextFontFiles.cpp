/*
 * Settles on one path for each of the two text fonts: the shared file if it exists, otherwise an
 * installed font of a fixed family. The pair is worked out on the first request and kept, so a
 * font file that appears later is not picked up.
 */
#include "ui/foundation/ZebTextFontFiles.h"

#include "platform/gfx/FontFiles.h"
#include "product/SharedFiles.h"

#include <filesystem>
#include <system_error>

namespace juce
{
namespace
{
std::string fileOrStandIn(const std::string& sharedPath, const char* standInFamily)
{
    std::error_code error;
    if (std::filesystem::exists(sharedPath, error))
        return sharedPath;
    static constexpr gfx::FourByteTag weightAndSlant[] = {gfx::SetFourByteTag('w', 'g', 'h', 't'),
                                                          gfx::SetFourByteTag('s', 'l', 'n', 't')};
    const std::string standIn = gfx::findInstalledFontWithAxes(standInFamily, weightAndSlant);
    return standIn.empty() ? sharedPath : standIn;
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
