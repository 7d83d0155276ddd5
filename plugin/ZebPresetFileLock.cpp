#include "plugin/ZebPresetFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace
{
// How often a held lock is tried again; a write of the file takes a few milliseconds.
constexpr std::chrono::milliseconds retryInterval{5};
} // namespace

ZebPresetFileLock::ZebPresetFileLock(const juce::File& file, std::chrono::milliseconds maxWait)
{
    // Read-only and without blocking: a lock needs no write access, and whatever sits at the
    // lock's path must not make the open wait.
    descriptor = ::open(lockFileFor(file).getFullPathName().toRawUTF8(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                        0666);
    if (descriptor < 0)
        throw std::runtime_error("ZebPresetController: can't lock the preset file");
    const auto deadline = std::chrono::steady_clock::now() + maxWait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int failure = errno;
        if (failure == EINTR)
            continue;
        const bool held = failure == EWOULDBLOCK;
        if (!held || std::chrono::steady_clock::now() >= deadline)
        {
            ::close(descriptor);
            throw std::runtime_error(held ? "ZebPresetController: the preset file is locked by another program"
                                          : "ZebPresetController: can't lock the preset file");
        }
        std::this_thread::sleep_for(retryInterval);
    }
}

ZebPresetFileLock::~ZebPresetFileLock()
{
    // Closing the only descriptor of the open file releases the lock.
    ::close(descriptor);
}

juce::File ZebPresetFileLock::lockFileFor(const juce::File& file)
{
    return file.getSiblingFile(file.getFileName() + ".lock");
}
