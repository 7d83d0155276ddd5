#pragma once

#include <juce_core/juce_core.h>

#include <chrono>

// An advisory lock that lets one process at a time read, change and write a preset file, so that
// plug-in instances in different hosts (or in one host) that save at the same time lose nothing:
// each one re-reads the file under the lock. The lock is flock() on "<file name>.lock" beside the
// file as it is located (a link to the file is locked where the link is), created when missing and
// never removed: removing it could let a third process lock a new file while the old one is still
// held. flock() rather than fcntl() locks: those belong to the whole process, so two instances in
// one host would not exclude each other, and closing any descriptor of the file would drop them.
//
// A flock() lock belongs to the open file and the kernel releases it when its holder exits or
// crashes, so a lock file left behind is never a stale lock. A live holder that does not let go
// is waited for only up to maxWait. Preset files are message-thread work; never lock on the audio
// thread.
class ZebPresetFileLock
{
public:
    // Longer than any write of a preset file takes.
    static constexpr std::chrono::milliseconds defaultWait{10000};

    // Holds the lock when it returns. The folder of file must exist. Fails with std::runtime_error
    // "ZebPresetController: can't lock the preset file" when the lock file can't be opened or
    // locked, or "ZebPresetController: the preset file is locked by another program" when the
    // lock is still held by another after maxWait.
    explicit ZebPresetFileLock(const juce::File& file, std::chrono::milliseconds maxWait = defaultWait);
    ~ZebPresetFileLock();

    ZebPresetFileLock(const ZebPresetFileLock&) = delete;
    ZebPresetFileLock& operator=(const ZebPresetFileLock&) = delete;

    // The lock file of a preset file.
    static juce::File lockFileFor(const juce::File& file);

private:
    int descriptor = -1;
};
