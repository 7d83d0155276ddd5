/*
 * Writes an output file so that a regular file appears whole or not at all, while devices and
 * FIFOs are written straight through. The constructor chooses between the two, and mTemporary
 * records the choice for the other methods. Bytes pass through a buffer to the descriptor; the
 * caller then calls sync(), which flushes and closes, and after it commit(), which renames the
 * temporary file over the target. Without a commit, the destructor removes the temporary file and
 * then the folders made for it. Both are also registered for removal by a signal.
 */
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
    // Two 32-bit numbers of eight hex digits each, and the terminating zero: 17 bytes.
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}
} // namespace

// Registers the chain before making any of it, so that a signal halfway through removes what
// exists by then. The registration is relative to mExisting, which is therefore held as long as
// this object. On success place.folder is the innermost new folder.
ZebOutputFile::MadeFolders::MadeFolders(ZebFilePlace& place, const fs::path& file)
    : mExisting(std::move(place.folder)), mRegistration(registerRemoval(mExisting.get(), place.missingFolders, true))
{
    if (mRegistration < 0)
        throw systemError(file, "cannot be written: its folder cannot be made", ENAMETOOLONG);
    try
    {
        ZebDescriptor folder;
        for (const fs::path& name : fs::path(place.missingFolders))
        {
            // For "a/b", a is made in the existing folder and b in the a just opened. EEXIST is
            // accepted, since another process may have made the folder meanwhile.
            const int in = folder.get() < 0 ? mExisting.get() : folder.get();
            if (::mkdirat(in, name.c_str(), 0777) != 0 && errno != EEXIST)
                throw systemError(file, "cannot be written: its folder cannot be made", errno);
            folder = ZebDescriptor(::openat(in, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (folder.get() < 0)
                throw systemError(file, "cannot be written: its folder cannot be made", errno);
        }
        place.folder = std::move(folder);
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the folders made so far are
        // removed here.
        removeNow(mRegistration);
        throw;
    }
}

ZebOutputFile::MadeFolders::~MadeFolders()
{
    removeNow(mRegistration);
}

void ZebOutputFile::MadeFolders::keep()
{
    dropRemoval(mRegistration);
    mRegistration = -1;
}

ZebOutputFile::ZebOutputFile(const fs::path& file) : mFile(file)
{
    ZebFilePlace place = filePlace(file);
    if (place.name.empty())
        throw fileError(file, "ends in \"/\", \".\" or \"..\", which name a folder; the output is written to a file");
    std::optional<mode_t> mode;
    struct stat status
    {
    };
    if (!place.missingFolders.empty())
        mMadeFolders.emplace(place, file);
    else if (::fstatat(place.folder.get(), place.name.c_str(), &status, 0) != 0)
    {
        if (errno != ENOENT)
            throw systemError(file, "cannot be written", errno);
    }
    else if (S_ISREG(status.st_mode))
        // The new file keeps the permissions of the one it replaces.
        mode = status.st_mode & 07777;
    else if (S_ISDIR(status.st_mode))
        throw fileError(file, "is a folder; the output is written to a file");
    else if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode))
        throw fileError(file, "is neither a regular file, a character device nor a FIFO; nothing is written to it");
    else
    {
        // Opened without O_CREAT or O_TRUNC, as nothing is to be made or replaced. Opening a FIFO
        // waits until it has a reader.
        mDescriptor = ::openat(place.folder.get(), place.name.c_str(), O_WRONLY | O_CLOEXEC);
        if (mDescriptor < 0)
            throw systemError(file, "cannot be written", errno);
        // mTemporary stays false, which makes commit() do nothing and the destructor flush the
        // buffer.
        return;
    }
    mFolder = std::move(place.folder);
    mReplaced = place.name;
    openTemporary(mode);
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
    // Must happen before the members are destroyed: mMadeFolders removes only empty folders, and
    // mFolder has to be open for the unlink.
    removeTemporary();
}

void ZebOutputFile::openTemporary(std::optional<mode_t> mode)
{
    // Beside the target, so that the rename stays on its file system; hidden, and named after it.
    for (int attempt = 0; mDescriptor < 0; ++attempt)
    {
        // Short enough to be a name wherever the target's is (at most 255 bytes).
        std::string name = ".";
        // At most 1 + 200 + 1 + 16 + 4 = 222 bytes.
        name += mReplaced.substr(0, 200);
        name += '.';
        name += randomHex();
        name += ".tmp";
        mWritten = name;
        // O_EXCL refuses a name that exists, even as a symbolic link, so no other file is written
        // into. A taken name is tried again with new random digits, up to 101 names in all.
        mDescriptor = ::openat(mFolder.get(), mWritten.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (mDescriptor < 0 && (errno != EEXIST || attempt == 100))
            throw systemError(mFile, "cannot be written", errno);
    }
    mTemporary = true;
    mRegistration = registerRemoval(mFolder.get(), mWritten, false);
    // fchmod is not subject to the umask, unlike the mode given to openat.
    if (mode && ::fchmod(mDescriptor, *mode) != 0)
    {
        // Saved because close and unlinkat may change errno. The cleanup is done here, as the
        // destructor does not run when the constructor throws.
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
    ::unlinkat(mFolder.get(), mWritten.c_str(), 0);
    // Dropped only after the unlink, so that a signal between the two still finds the file
    // registered.
    dropRemoval(mRegistration);
    mTemporary = false;
}

void ZebOutputFile::write(const void* bytes, std::size_t size)
{
    const auto* next = static_cast<const char*>(bytes);
    // With 200 KiB held and 100 KiB given, the 200 go out and the 100 are buffered.
    if (mBuffered + size > bufferSize)
        writeBuffer();
    // Anything held was flushed above, as the sum was then over the limit, so these bytes cannot
    // overtake earlier ones.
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
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        next += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ZebOutputFile::sync()
{
    writeBuffer();
    // A file system may report a lack of room only when the data reach the disk, or at close.
    if (mTemporary && ::fsync(mDescriptor) != 0)
        throw systemError(mFile, "cannot be written", errno);
    const int closed = ::close(mDescriptor);
    // Forgotten before the result is looked at: Linux releases the descriptor even when close
    // fails, and a second close could hit one opened since.
    mDescriptor = -1;
    if (closed != 0 && errno != EINTR)
        throw systemError(mFile, "cannot be written", errno);
}

// Expects sync() to have succeeded, and does not check it: bytes still in the buffer would be
// missing from the file.
void ZebOutputFile::commit()
{
    if (!mTemporary)
        return;
    if (::renameat(mFolder.get(), mWritten.c_str(), mFolder.get(), mReplaced.c_str()) != 0)
        throw systemError(mFile, "cannot be replaced", errno);
    // Until the rename succeeds the registration and mTemporary stand, so a failure leaves the
    // temporary file to the destructor.
    dropRemoval(mRegistration);
    mTemporary = false;
    if (mMadeFolders)
        mMadeFolders->keep();
}
