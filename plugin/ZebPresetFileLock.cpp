#include "plugin/ZebPresetFileLock.h"

#include "product/UserFiles.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

ZebPresetFileLock::ZebPresetFileLock(const juce::File& file, std::chrono::milliseconds maxWait)
{
    // Read-only and without blocking: a lock needs no write access, and whatever sits at the
    // lock's path must not make the open wait.
    descriptor = ::open(lockFileFor(file).getFullPathName().toRawUTF8(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                        0666);
    if (descriptor < 0)
        throw std::runtime_error("ZebPresetController: can't lock the preset file");
    const UserFileLock lock = lockUserFile(descriptor, maxWait);
    if (lock == UserFileLock::taken)
        return;
    ::close(descriptor);
    throw std::runtime_error(lock == UserFileLock::held
                                 ? "ZebPresetController: the preset file is locked by another program"
                                 : "ZebPresetController: can't lock the preset file");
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
