#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Files of the render tool, named by their paths byte for byte as the command line gives them (a
// name need not be UTF-8), on POSIX calls whose every failure is reported with the system's
// reason. Every failure is a std::runtime_error whose text begins with the file's path.

// The path as messages show it: made absolute from the working folder, "." and ".." taken out.
std::string shownPath(const std::filesystem::path& file);

std::runtime_error fileError(const std::filesystem::path& file, const std::string& problem);
// "<path>: <what>: <the system's text for error>".
std::runtime_error systemError(const std::filesystem::path& file, const std::string& what, int error);

// Whether two paths name one file, however spelt: the same file when both exist (through hard and
// symbolic links alike), else the same name in the same folder as each path will name it once
// the folders it lacks are made (filePlace, ZebFilePlace.h): "missing/../in.wav" is "in.wav".
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A regular file opened for reading, its descriptor closed with it. Anything else (a folder, a
// device, a FIFO, which would never end or wait for a writer) is refused before a byte is read.
class ZebReadableFile
{
public:
    explicit ZebReadableFile(const std::filesystem::path& file);
    ~ZebReadableFile();
    ZebReadableFile(const ZebReadableFile&) = delete;
    ZebReadableFile& operator=(const ZebReadableFile&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    long long size() const { return mSize; }
    // Up to `size` bytes from `position`; fewer only at the file's end.
    std::size_t readAt(long long position, char* destination, std::size_t size) const;

private:
    std::filesystem::path mPath;
    int mDescriptor = -1;
    long long mSize = 0;
};

// The whole of a regular file of at most `limit` bytes; `what` names the kind of file in the
// message that refuses a larger one.
std::vector<char> readSmallFile(const std::filesystem::path& file, std::size_t limit, const std::string& what);
