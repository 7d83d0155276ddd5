/*
 * Turns the environment into an ordered list of candidate folders, takes the first that holds the
 * shared root, and derives the file paths from it. The search runs once, during static
 * initialisation, so later changes to the environment have no effect on these paths.
 */
#include "product/SharedFiles.h"

#include "product/ProductConstants.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Base-directory variables hold absolute paths only; anything else is ignored.
bool isUsable(std::string_view folder)
{
    return !folder.empty() && folder.front() == '/';
}

std::vector<fs::path> dataFolders(const char* xdgDataHome, const char* xdgDataDirs, const char* home)
{
    std::vector<fs::path> folders;
    if (xdgDataHome != nullptr && isUsable(xdgDataHome))
        folders.emplace_back(xdgDataHome);
    else if (home != nullptr && isUsable(home))
        folders.push_back(fs::path(home) / ".local/share");

    // Remembers the count so that the defaults below also apply when the list is set but has no
    // usable entry.
    const std::size_t personal = folders.size();
    std::string_view list = xdgDataDirs != nullptr ? xdgDataDirs : "";
    while (!list.empty())
    {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (isUsable(entry))
            folders.emplace_back(entry);
        // After the last entry the list becomes empty, which ends the loop; "/a::b:/c" yields "/a"
        // and "/c".
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    if (folders.size() == personal)
    {
        folders.emplace_back("/usr/local/share");
        folders.emplace_back("/usr/share");
    }
    return folders;
}
} // namespace

std::string findSharedFilesRoot(const char* xdgDataHome, const char* xdgDataDirs, const char* home)
{
    const std::vector<fs::path> folders = dataFolders(xdgDataHome, xdgDataDirs, home);
    for (const fs::path& folder : folders)
    {
        // With the error code, a folder that cannot be examined counts as absent instead of
        // throwing while the module loads.
        std::error_code error;
        if (fs::is_directory(folder / "Kernwald", error))
            return (folder / "Kernwald").string();
    }
    // The list has at least one folder, since the defaults fill in for missing entries, so front()
    // is valid.
    return (folders.front() / "Kernwald").string();
}

const std::string sharedFilesRoot = findSharedFilesRoot(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                                                        std::getenv("HOME"));

// Must stay below sharedFilesRoot: objects in one source file are initialised in order of
// definition.
const std::array<std::string, 2> textFontPaths = {
    sharedFilesRoot + "/.assets/.textv.1",
    sharedFilesRoot + "/.assets/.text2v.1",
};

// With version 3.15.0 this is the root followed by "/v3.15.0/0001_i18n.gz".
const std::string i18nArchivePath = sharedFilesRoot + "/v" + std::string(productVersion) + "/" +
                                    std::string(i18nArchiveName);
