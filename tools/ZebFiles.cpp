/*
 * Opens and reads regular files through POSIX calls, builds the errors that name them, and tells
 * whether two paths lead to one file. Errors with a system reason pass through one function that
 * adds its text, and it in turn uses the one that puts the path in front. Reading a small file
 * whole rests on the positioned reads of the open file, so both report failures alike. Comparing
 * paths asks the system first and walks the path only when that lookup fails.
 */
#include "tools/ZebFiles.h"

#include "tools/ZebFilePlace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// What identifies a file: its device and inode when it exists; else those of the nearest folder
// that exists and the names below it that do not yet.
struct FileKey
{
    dev_t device = 0;
    ino_t inode = 0;
    // Empty for a file that exists, whose device and inode are enough.
    std::string missing;

    bool operator==(const FileKey& other) const
    {
        return device == other.device && inode == other.inode && missing == other.missing;
    }
};

FileKey keyOf(const fs::path& file)
{
    struct stat status
    {
    };
    if (::stat(file.c_str(), &status) == 0)
        return {status.st_dev, status.st_ino, {}};
    // What the path will name once its folders are made: that may be a file that exists now.
    const ZebFilePlace place = filePlace(file);
    if (place.missingFolders.empty() && !place.name.empty() &&
        ::fstatat(place.folder.get(), place.name.c_str(), &status, 0) == 0)
        return {status.st_dev, status.st_ino, {}};
    if (::fstat(place.folder.get(), &status) != 0)
        throw systemError(file, "cannot be followed", errno);
    // With "out" there but not "new", "out/new/a.wav" gives the device and inode of "out" and
    // "new/a.wav".
    return {status.st_dev, status.st_ino, place.missingFolders + "/" + place.name};
}
} // namespace

std::string shownPath(const fs::path& file)
{
    // When the working folder cannot be told, absolute() returns an empty path and the path is
    // shown as given, so that building a message does not fail over it.
    std::error_code ignored;
    const fs::path absolute = fs::absolute(file, ignored);
    // Works on the text alone: ".." after a symbolic link may show another folder than the system
    // would reach, so the result is for messages, not for opening.
    return (absolute.empty() ? file : absolute).lexically_normal().string();
}

std::runtime_error fileError(const fs::path& file, const std::string& problem)
{
    return std::runtime_error(shownPath(file) + ": " + problem);
}

std::runtime_error systemError(const fs::path& file, const std::string& what, int error)
{
    return fileError(file, what + ": " + std::strerror(error));
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    return keyOf(a) == keyOf(b);
}

ZebReadableFile::ZebReadableFile(const fs::path& file) : mPath(file)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    mDescriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (mDescriptor < 0)
        throw systemError(file, "cannot be opened", errno);
    struct stat status
    {
    };
    // The destructor does not run when a constructor throws, so each failure from here on closes
    // the descriptor itself.
    if (::fstat(mDescriptor, &status) != 0)
    {
        // Kept because close may change errno.
        const int error = errno;
        ::close(mDescriptor);
        throw systemError(file, "cannot be opened", error);
    }
    if (!S_ISREG(status.st_mode))
    {
        ::close(mDescriptor);
        throw fileError(file, S_ISDIR(status.st_mode) ? "is a folder, not a file"
                                                      : "is not a regular file (a device, a FIFO or a socket)");
    }
    // The size at opening; reads do not rely on it, as the file may change afterwards.
    mSize = status.st_size;
}

ZebReadableFile::~ZebReadableFile()
{
    ::close(mDescriptor);
}

// pread leaves no position behind, so calls do not depend on each other's order. In a file of 10
// bytes, 8 bytes asked for from position 6 give 4, then a read of 0 ends the loop and 4 is
// returned.
std::size_t ZebReadableFile::readAt(long long position, char* destination, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::pread(mDescriptor, destination + done, size - done,
                                    static_cast<off_t>(position) + static_cast<off_t>(done));
        // A signal came before any byte was read; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw systemError(mPath, "cannot be read", errno);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::vector<char> readSmallFile(const fs::path& file, std::size_t limit, const std::string& what)
{
    const ZebReadableFile readable(file);
    // Refuses a large file before a buffer is made or a byte read.
    if (readable.size() > static_cast<long long>(limit))
        throw fileError(file, "has " + std::to_string(readable.size()) + " bytes; " + what + " has at most " +
                                  std::to_string(limit));
    // One byte more than the limit shows a file that grew since it was opened.
    std::vector<char> bytes(limit + 1);
    // Cuts the buffer to what was read, so a file that shrank gives fewer bytes and an empty one
    // none. With a limit of 100, 101 bytes are asked for: 100 read pass, 101 are refused below.
    bytes.resize(readable.readAt(0, bytes.data(), bytes.size()));
    if (bytes.size() > limit)
        throw fileError(file, "has more than " + std::to_string(limit) + " bytes; " + what + " has at most " +
                                  std::to_string(limit));
    return bytes;
}
