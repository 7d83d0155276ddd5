#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <sys/types.h>
#include <vector>

// A file the render tool writes, whose every write, sync, close and rename is checked: a failure
// (a full file system, a limit on file sizes, a reader gone) ends with a std::runtime_error naming
// the file and giving the system's reason. The bytes go out a few hundred KiB at a time, so a
// failure of a write is told at a later write() or at commit(); a writer destroyed before commit()
// writes out what it holds to a device or FIFO.
//
// What stands at the path decides how it is written:
// - nothing, or a regular file (also at the end of symbolic links, which are followed): the bytes
//   go into a temporary file in the folder of the file they are for (created when missing), which
//   replaces it, whole, only at commit(); until then an earlier file stays as it was, and a writer
//   destroyed or a run interrupted (ZebInterruption.h) before commit() leaves no temporary file;
// - a character device or a FIFO (/dev/null, /dev/stdout, a named pipe): written through as it
//   is, never replaced; what was written before a failure has been written;
// - anything else (a folder, a block device, a socket) is refused before a byte is written.
class ZebOutputFile
{
public:
    explicit ZebOutputFile(const std::filesystem::path& file);
    ~ZebOutputFile();
    ZebOutputFile(const ZebOutputFile&) = delete;
    ZebOutputFile& operator=(const ZebOutputFile&) = delete;

    void write(const void* bytes, std::size_t size);
    // The bytes written become the file's.
    void commit();

private:
    std::filesystem::path mFile;
    // Where the bytes go until commit(): the temporary file, or the device or FIFO itself.
    std::filesystem::path mWritten;
    std::filesystem::path mReplaced;
    int mDescriptor = -1;
    bool mTemporary = false;
    // The bytes given and not yet written: the buffer's first mBuffered.
    std::vector<char> mBuffer;
    std::size_t mBuffered = 0;

    // The mode is that of the file replaced; a new file's comes from the umask.
    void openTemporaryFor(const std::filesystem::path& target, std::optional<mode_t> mode);
    void removeTemporary();
    void writeOut(const char* bytes, std::size_t size);
    void writeBuffer();
};
