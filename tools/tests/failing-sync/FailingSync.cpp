// Loaded into the render tool by its tests (LD_PRELOAD): fsync fails with EIO, as on a file system
// that lost its disk, for a file whose path holds the text of ZEB_FAILING_SYNC; no file system here
// fails a sync on demand.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fsync(int descriptor)
{
    const char* failing = std::getenv("ZEB_FAILING_SYNC");
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path.data(),
                                      path.size());
    if (failing != nullptr && length > 0 &&
        path.substr(0, static_cast<std::size_t>(length)).find(failing) != std::string::npos)
    {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, descriptor));
}
