#include "product/UserFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// How often a held lock is tried again; a write of the files takes a few milliseconds.
constexpr std::chrono::milliseconds lockRetryInterval{5};

// Closes the descriptor when it goes out of scope.
class OpenFile
{
public:
    explicit OpenFile(int fileDescriptor) : descriptor(fileDescriptor) {}
    ~OpenFile() { ::close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int descriptor;
};

// Reads to the end; false when the file holds more than limit bytes or a read fails.
bool readAtMost(int descriptor, std::size_t limit, std::string& bytes)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t result = ::read(descriptor, buffer, sizeof buffer);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return result == 0;
        if (bytes.size() + static_cast<std::size_t>(result) > limit)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(result));
    }
}

// Writes every byte and forces it to disk; false on any failure, including a short write.
bool writeAndSync(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += static_cast<std::size_t>(result);
    }
    return ::fsync(descriptor) == 0;
}

// A new hidden file beside the target, open for writing with the mode new files get; -1 on failure.
// Named by process and count, so that writers in other processes and threads never meet.
int createTemporaryBeside(const fs::path& target, std::string& path)
{
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(count++);
        name += ".tmp";
        path = (target.parent_path() / name).string();
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Thrown by the parser's callback at a container nested too deep; it never leaves this file.
struct NestedTooDeep
{
};
} // namespace

UserFileRead readUserFile(const fs::path& file, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    // Without blocking, so that a FIFO does not wait for a writer before it is refused below.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT || errno == ENOTDIR ? UserFileRead::missing : UserFileRead::refused;
    const OpenFile opened(descriptor);
    struct stat status
    {
    };
    // Only regular files: a device such as /dev/zero would never end.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > limit)
        return UserFileRead::refused;
    // The bytes as they are: the parsers check the encoding, a text conversion would hide faults.
    return readAtMost(descriptor, limit, bytes) ? UserFileRead::read : UserFileRead::refused;
}

std::optional<fs::path> userFileTarget(const fs::path& file)
{
    // The system's own limit on links in one path (MAXSYMLINKS); a longer chain is a loop.
    constexpr int maximumLinks = 40;
    fs::path path = file;
    std::error_code error;
    for (int link = 0; link <= maximumLinks; ++link)
    {
        const fs::file_status status = fs::symlink_status(path, error);
        if (error && status.type() != fs::file_type::not_found)
            return std::nullopt;
        if (status.type() != fs::file_type::symlink)
        {
            // The folder as the system resolves it, so that ".." in a link means what it means there.
            const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
            if (error)
                return std::nullopt;
            return folder / path.filename();
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

UserFileWrite replaceUserFile(const fs::path& file, const std::string& bytes)
{
    struct stat existing
    {
    };
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists && (existing.st_mode & S_IWUSR) == 0)
        return UserFileWrite::readOnly;
    // Beside the file: the rename that replaces the file stays on one file system.
    std::string temporary;
    const int descriptor = createTemporaryBeside(file, temporary);
    if (descriptor < 0)
        return UserFileWrite::failed;
    const bool written = (!exists || ::fchmod(descriptor, existing.st_mode & 07777) == 0) &&
                         writeAndSync(descriptor, bytes);
    if (::close(descriptor) == 0 && written && ::rename(temporary.c_str(), file.c_str()) == 0)
        return UserFileWrite::written;
    ::unlink(temporary.c_str());
    return UserFileWrite::failed;
}

UserFileLock lockUserFile(int descriptor, std::chrono::milliseconds maxWait)
{
    const auto deadline = std::chrono::steady_clock::now() + maxWait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int failure = errno;
        if (failure == EINTR)
            continue;
        if (failure != EWOULDBLOCK)
            return UserFileLock::failed;
        if (std::chrono::steady_clock::now() >= deadline)
            return UserFileLock::held;
        std::this_thread::sleep_for(lockRetryInterval);
    }
    return UserFileLock::taken;
}

std::optional<nlohmann::json> parseUserDocument(const std::string& text, int maximumDepth)
{
    using nlohmann::json;
    const json::parser_callback_t limitDepth = [maximumDepth](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= maximumDepth)
            throw NestedTooDeep{};
        return true;
    };
    try
    {
        return json::parse(text, limitDepth, true, false);
    }
    catch (const json::exception&)
    {
        // Not JSON, or a number too large for a double.
    }
    catch (const NestedTooDeep&)
    {
    }
    return std::nullopt;
}
