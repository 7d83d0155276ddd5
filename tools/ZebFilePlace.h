#pragma once

#include <filesystem>
#include <string>
#include <utility>

// Where the render tool's files are to be, found through open folders rather than whole paths, so
// that a path is followed as the system will follow it once the folders it lacks are made, and a
// working folder of any depth serves.

// An open descriptor, closed with it.
class ZebDescriptor
{
public:
    ZebDescriptor() = default;
    explicit ZebDescriptor(int descriptor) : mDescriptor(descriptor) {}
    ~ZebDescriptor();
    ZebDescriptor(ZebDescriptor&& other) noexcept : mDescriptor(std::exchange(other.mDescriptor, -1)) {}
    ZebDescriptor& operator=(ZebDescriptor&& other) noexcept
    {
        std::swap(mDescriptor, other.mDescriptor);
        return *this;
    }

    int get() const { return mDescriptor; }

private:
    int mDescriptor = -1;
};

struct ZebFilePlace
{
    // The deepest folder on the way that exists, open (O_PATH).
    ZebDescriptor folder;
    // The folders still to be made below it, one in another ("a/b/c"); empty when there are none.
    // None is "." or "..".
    std::string missingFolders;
    // The file's name in the last folder; empty when the path names a folder (it ends in "/", "."
    // or "..").
    std::string name;
};

// Where `file` leads once the folders it lacks are made: names that exist are looked up by the
// system (symbolic links followed, ".." the real parent of the folder it follows), a symbolic link
// to a name that does not exist yet leads to that name, a last link to a regular file leads to that
// file, and ".." after a folder still to be made climbs back out of it. Fails, naming `file`,
// where the system could not follow the path (a name after a file that is no folder, a loop of
// links, a folder it may not search).
ZebFilePlace filePlace(const std::filesystem::path& file);
