#include "tools/ZebOutputFile.h"

#include "tools/ZebFiles.h"
#include "tools/ZebInterruption.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace
{
// Writes of a few hundred KiB: one per 40 blocks of 512 stereo frames.
constexpr std::size_t bufferSize = std::size_t{256} << 10;

std::string randomHex()
{
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}
} // namespace

ZebOutputFile::ZebOutputFile(const fs::path& file) : mFile(file)
{
    struct stat status
    {
    };
    if (::stat(file.c_str(), &status) != 0)
    {
        if (errno != ENOENT)
            throw systemError(file, "cannot be written", errno);
        openTemporaryFor(writtenFile(file), std::nullopt);
        return;
    }
    if (S_ISREG(status.st_mode))
    {
        std::error_code error;
        const fs::path target = fs::canonical(file, error);
        if (error)
            throw systemError(file, "cannot be written", error.value());
        // The new file keeps the permissions of the one it replaces.
        openTemporaryFor(target, status.st_mode & 07777);
        return;
    }
    if (S_ISDIR(status.st_mode))
        throw fileError(file, "is a folder; the output is written to a file");
    if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode))
        throw fileError(file, "is neither a regular file, a character device nor a FIFO; nothing is written to it");
    mDescriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (mDescriptor < 0)
        throw systemError(file, "cannot be written", errno);
    mWritten = file;
}

ZebOutputFile::~ZebOutputFile()
{
    if (mDescriptor >= 0 && !mTemporary)
    {
        try
        {
            writeBuffer();
        }
        catch (const std::runtime_error&)
        {
            // The run has already failed for another reason, which is the one it tells.
        }
    }
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    removeTemporary();
}

void ZebOutputFile::openTemporaryFor(const fs::path& target, std::optional<mode_t> mode)
{
    // A path ending in "/" names a folder to be.
    if (!target.has_filename())
        throw fileError(mFile, "is a folder; the output is written to a file");
    mReplaced = fs::absolute(target);
    std::error_code error;
    fs::create_directories(mReplaced.parent_path(), error);
    if (error)
        throw systemError(mFile, "cannot be written: its folder cannot be made", error.value());
    // Beside the target, so that the rename stays on its file system; hidden, and named after it.
    for (int attempt = 0; mDescriptor < 0; ++attempt)
    {
        // Short enough to be a name wherever the target's is (at most 255 bytes).
        std::string name = ".";
        name += mReplaced.filename().string().substr(0, 200);
        name += '.';
        name += randomHex();
        name += ".tmp";
        mWritten = mReplaced.parent_path() / name;
        mDescriptor = ::open(mWritten.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (mDescriptor < 0 && (errno != EEXIST || attempt == 100))
            throw systemError(mFile, "cannot be written", errno);
    }
    mTemporary = true;
    registerTemporaryFile(mWritten);
    if (mode && ::fchmod(mDescriptor, *mode) != 0)
    {
        const int failure = errno;
        ::close(mDescriptor);
        mDescriptor = -1;
        removeTemporary();
        throw systemError(mFile, "cannot be written", failure);
    }
}

void ZebOutputFile::removeTemporary()
{
    if (!mTemporary)
        return;
    ::unlink(mWritten.c_str());
    unregisterTemporaryFile(mWritten);
    mTemporary = false;
}

void ZebOutputFile::write(const void* bytes, std::size_t size)
{
    const auto* next = static_cast<const char*>(bytes);
    if (mBuffered + size > bufferSize)
        writeBuffer();
    if (size >= bufferSize)
    {
        writeOut(next, size);
        return;
    }
    // Taken at the first write.
    mBuffer.resize(bufferSize);
    std::memcpy(mBuffer.data() + mBuffered, next, size);
    mBuffered += size;
}

void ZebOutputFile::writeBuffer()
{
    // Emptied first: bytes a failed write left are not tried again.
    writeOut(mBuffer.data(), std::exchange(mBuffered, 0));
}

void ZebOutputFile::writeOut(const char* next, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(mDescriptor, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw systemError(mFile, "cannot be written", errno);
        next += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ZebOutputFile::commit()
{
    writeBuffer();
    // A file system may report a lack of room only when the data reach the disk, or at close.
    if (mTemporary && ::fsync(mDescriptor) != 0)
        throw systemError(mFile, "cannot be written", errno);
    const int closed = ::close(mDescriptor);
    mDescriptor = -1;
    if (closed != 0 && errno != EINTR)
        throw systemError(mFile, "cannot be written", errno);
    if (!mTemporary)
        return;
    if (::rename(mWritten.c_str(), mReplaced.c_str()) != 0)
        throw systemError(mFile, "cannot be replaced", errno);
    unregisterTemporaryFile(mWritten);
    mTemporary = false;
}
