/*
 * Walks a path name by name from an open root or working folder, and ends with the deepest folder
 * reached, the folders still to be made below it and the last name. The names wait in a queue; a
 * link that has to be taken apart puts its own names at the front, so the rest of the path goes on
 * from where the link leads. While a folder is missing, names are handled as text alone, since
 * nothing can exist below it. Nothing is created here.
 */
#include "tools/ZebFilePlace.h"

#include "tools/ZebFiles.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// As many links as the system follows in one path before it gives up (ELOOP).
constexpr int mostLinksFollowed = 40;

// The names of a path in order; a path ending in "/" ends in ".", the folder it names.
std::deque<std::string> namesOf(const std::string& path)
{
    // "a//b/" gives "a", "b" and ".": the empty name between the slashes is dropped, while the one
    // at the end becomes ".".
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            names.emplace_back(path, start, end - start);
        else if (end == path.size() && !path.empty())
            names.emplace_back(".");
        start = end + 1;
    }
    return names;
}

ZebDescriptor openFolder(int folder, const std::string& name, const fs::path& file)
{
    // O_PATH asks for no read permission on the folder. A link to a folder is followed, as
    // O_NOFOLLOW is not given.
    const int descriptor = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw systemError(file, "cannot be followed", errno);
    return ZebDescriptor(descriptor);
}

std::string linkText(int folder, const std::string& name, const fs::path& file)
{
    // readlinkat cuts a long text short without an error, so a completely filled buffer is taken
    // as too long.
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (length < 0)
        throw systemError(file, "cannot be followed", errno);
    if (static_cast<std::size_t>(length) == text.size())
        throw systemError(file, "cannot be followed", ENAMETOOLONG);
    return std::string(text.data(), static_cast<std::size_t>(length));
}
} // namespace

ZebDescriptor::~ZebDescriptor()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

ZebFilePlace filePlace(const fs::path& file)
{
    ZebFilePlace place;
    // Later steps assign over this folder: the swap hands the old descriptor to the temporary,
    // which closes it once the new folder is open.
    place.folder = openFolder(AT_FDCWD, file.is_absolute() ? "/" : ".", file);
    std::deque<std::string> pending = namesOf(file.native());
    std::vector<std::string> missing;
    int linksFollowed = 0;
    while (!pending.empty())
    {
        const std::string name = std::move(pending.front());
        pending.pop_front();
        const bool last = pending.empty();
        place.name.clear();
        if (name == ".")
            continue;
        if (name == "..")
        {
            // A folder still to be made is a plain folder: its ".." is the folder it is made in.
            if (!missing.empty())
                missing.pop_back();
            else
                place.folder = openFolder(place.folder.get(), name, file);
            continue;
        }
        struct stat status
        {
        };
        if (missing.empty() && ::fstatat(place.folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        {
            struct stat target
            {
            };
            // False for a link whose target is missing or that runs in a loop.
            const bool resolves = ::fstatat(place.folder.get(), name.c_str(), &target, 0) == 0;
            if (S_ISLNK(status.st_mode) && (!resolves || (last && S_ISREG(target.st_mode))))
            {
                // Counts only the links taken apart here, over the whole path: the 40th passes,
                // the 41st fails, which ends a loop.
                if (++linksFollowed > mostLinksFollowed)
                    throw systemError(file, "cannot be followed", ELOOP);
                const std::string text = linkText(place.folder.get(), name, file);
                if (!text.empty() && text.front() == '/')
                    place.folder = openFolder(AT_FDCWD, "/", file);
                // A relative text goes on from the folder holding the link, which is still open.
                // With "c" left to follow, a link to "x/y" leaves "x", "y", "c".
                std::deque<std::string> names = namesOf(text);
                pending.insert(pending.begin(), names.begin(), names.end());
            }
            else if (last)
                place.name = name;
            else if (!S_ISDIR(target.st_mode))
                throw systemError(file, "cannot be followed", ENOTDIR);
            else
                place.folder = openFolder(place.folder.get(), name, file);
            continue;
        }
        // With no folder missing, errno is that of the failed lookup above; otherwise no lookup
        // was made and errno means nothing.
        if (missing.empty() && errno != ENOENT)
            throw systemError(file, "cannot be followed", errno);
        if (last)
            place.name = name;
        else
            missing.push_back(name);
    }
    for (const std::string& folder : missing)
        place.missingFolders += (place.missingFolders.empty() ? "" : "/") + folder;
    return place;
}
