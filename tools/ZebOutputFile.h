#pragma once

#include "tools/ZebFilePlace.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A file the render tool writes, whose every write, sync, close and rename is checked: a failure
// (a full file system, a limit on file sizes, a reader gone) ends with a std::runtime_error naming
// the file and giving the system's reason. The bytes go out a few hundred KiB at a time, so a
// failure of a write is told at a later write() or at commit(); a writer destroyed before commit()
// writes out what it holds to a device or FIFO.
//
// What the path leads to (filePlace, ZebFilePlace.h) decides how it is written:
// - nothing, or a regular file (also at the end of symbolic links, which are followed): the bytes
//   go into a temporary file in the folder of the file they are for (made when missing), which
//   replaces it, whole, only at commit(); until then an earlier file stays as it was, and a writer
//   destroyed or a run interrupted (ZebInterruption.h) before commit() leaves neither the
//   temporary file nor the folders made for it;
// - a character device or a FIFO (/dev/null, /dev/stdout, a named pipe): written through as it
//   is, never replaced; what was written before a failure has been written;
// - anything else (a folder, a path ending in "/", "." or "..", a block device, a socket) is
//   refused before a byte is written or a folder made.
class ZebOutputFile
{
public:
    explicit ZebOutputFile(const std::filesystem::path& file);
    ~ZebOutputFile();
    ZebOutputFile(const ZebOutputFile&) = delete;
    ZebOutputFile& operator=(const ZebOutputFile&) = delete;

    void write(const void* bytes, std::size_t size);
    // The bytes written reach the disk and the file is closed; nothing is replaced yet.
    void sync();
    // The synced bytes become the file's.
    void commit();

private:
    // The folders made for the file, removed again unless the file was committed.
    class MadeFolders
    {
    public:
        MadeFolders(ZebFilePlace& place, const std::filesystem::path& file);
        ~MadeFolders();
        MadeFolders(const MadeFolders&) = delete;
        MadeFolders& operator=(const MadeFolders&) = delete;

        void keep();

    private:
        ZebDescriptor mExisting;
        int mRegistration = -1;
    };

    std::filesystem::path mFile;
    std::optional<MadeFolders> mMadeFolders;
    // The folder of the file replaced, and its name there; the temporary file's name beside it.
    ZebDescriptor mFolder;
    std::string mReplaced;
    std::string mWritten;
    int mRegistration = -1;
    int mDescriptor = -1;
    bool mTemporary = false;
    // The bytes given and not yet written: the buffer's first mBuffered.
    std::vector<char> mBuffer;
    std::size_t mBuffered = 0;

    // The mode is that of the file replaced; a new file's comes from the umask.
    void openTemporary(std::optional<mode_t> mode);
    void removeTemporary();
    void writeOut(const char* bytes, std::size_t size);
    void writeBuffer();
};
