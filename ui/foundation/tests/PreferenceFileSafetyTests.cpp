// Preference files that cannot be had as they are: things other than a regular file, files the
// user may not read, links to the file, and a folder lock another process keeps. None of them is
// replaced by the defaults; the values are kept in memory instead, and the window opens in time.

#include "testing/FileInspection.h"
#include "ui/foundation/ZebPreferenceFile.h"
#include "ui/foundation/ZebPreferences.h"
#include "ui/foundation/tests/PreferenceTestSupport.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace preference_file_safety_tests {

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct CountingLogger : juce::Logger
{
    CountingLogger() { juce::Logger::setCurrentLogger(this); }
    ~CountingLogger() override { juce::Logger::setCurrentLogger(nullptr); }
    void logMessage(const juce::String&) override { ++messages; }
    int messages = 0;
};

// Whether the action returned within a deadline far beyond what it takes; one that blocks is left
// behind on its thread.
bool returnsInTime(const std::function<void()>& action)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([action, done] {
        action();
        done->set_value();
    }).detach();
    return finished.wait_for(30s) == std::future_status::ready;
}

// A value set while the file cannot be read stays in memory across synchronisations, the thing at
// the file's place stays as it was, nothing is set aside, and the failure is logged once.
TEST(PreferenceFileSafety, WhatIsNoReadableRegularFileIsLeftAsItIs)
{
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& file)> make;
        mode_t type;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, S_IFDIR},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, S_IFIFO},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, S_IFLNK},
        {"a file beyond the size limit",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary) << "{}" << std::string(maximumPreferenceFileSize, ' ');
         },
         S_IFREG},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const PreferenceFolder folder;
        const fs::path file = folder.file(makerDomain);
        fs::create_directories(file.parent_path());
        c.make(file);
        const std::uintmax_t size = c.type == S_IFREG ? fs::file_size(file) : 0;
        CountingLogger logger;
        PrefType preference{"DarkMode", makerDomain};
        ASSERT_TRUE(returnsInTime([&] {
            preference.getInt();
            preference.setInt(1);
            synchronizePreferences(makerDomain);
            synchronizePreferences(makerDomain);
        }));
        EXPECT_EQ(preference.getInt(), 1);
        EXPECT_EQ(logger.messages, 1);
        EXPECT_EQ(fileTypeAt(file), c.type);
        if (c.type == S_IFREG)
        {
            EXPECT_EQ(fs::file_size(file), size);
        }
        if (c.type == S_IFLNK)
        {
            EXPECT_EQ(fs::read_symlink(file), "/dev/zero");
        }
        EXPECT_FALSE(fs::exists(file.string() + ".unreadable"));
    }
}

// Mode 000, as a file owned by root is to a user: the writer, a process that file permissions
// bind, neither reads nor replaces it, and leaves its mode.
TEST(PreferenceFileSafety, AFileTheUserCannotReadIsNeverReplaced)
{
    const PreferenceFolder folder;
    const std::string text = R"({"Other": 1, "DarkMode": 0})";
    folder.write(makerDomain, text);
    const fs::path file = folder.file(makerDomain);
    fs::permissions(file, fs::perms::none);
    writeFromAnotherProcess(makerDomain, "DarkMode", 1);
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(fileBytes(file), text);
    EXPECT_EQ(fileTypeAt(file), S_IFREG);
    EXPECT_FALSE(fs::exists(file.string() + ".unreadable"));
}

// A file that dotfile managers keep elsewhere and link to is written where the link points; the
// link stays.
TEST(PreferenceFileSafety, ALinkedFileIsWrittenThroughItsLink)
{
    const PreferenceFolder folder;
    const fs::path file = folder.file(makerDomain);
    const fs::path kept = file.parent_path().parent_path() / "dotfiles" / "kernwald.json";
    fs::create_directories(kept.parent_path());
    fs::create_directories(file.parent_path());
    std::ofstream(kept) << R"({"Other": 1})";
    fs::create_symlink("../dotfiles/kernwald.json", file);
    PrefType preference{"DarkMode", makerDomain};
    preference.setInt(0);
    synchronizePreferences(makerDomain);
    EXPECT_EQ(fileTypeAt(file), S_IFLNK);
    EXPECT_EQ(nlohmann::json::parse(fileBytes(kept)), (nlohmann::json{{"Other", 1}, {"DarkMode", 0}}));
}

// Another process keeps the folder locked: reading and synchronising give up after the wait and
// keep the values in memory without touching the file, and merge them once the lock is free.
TEST(PreferenceFileSafety, ALockKeptByAnotherIsGivenUpOnAndTheFileKept)
{
    const PreferenceFolder folder;
    folder.write(makerDomain, R"({"Theirs": 1})");
    const int held = ::open(folder.file(makerDomain).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    setPreferenceLockWait(50ms);
    CountingLogger logger;
    PrefType theirs{"Theirs", makerDomain};
    PrefType mine{"Mine", makerDomain};
    ASSERT_TRUE(returnsInTime([&] {
        theirs.getInt();
        mine.setInt(4);
        synchronizePreferences(makerDomain);
    }));
    EXPECT_FALSE(theirs.found);
    EXPECT_EQ(mine.getInt(), 4);
    EXPECT_EQ(folder.read(makerDomain), (nlohmann::json{{"Theirs", 1}}));
    EXPECT_EQ(logger.messages, 1);

    ::close(held);
    synchronizePreferences(makerDomain);
    setPreferenceLockWait(PreferenceFolderLock::defaultWait);
    EXPECT_EQ(folder.read(makerDomain), (nlohmann::json{{"Theirs", 1}, {"Mine", 4}}));
    EXPECT_EQ(theirs.getInt(), 1);
}

// A lock kept by another open file of the folder is waited for up to the deadline only.
TEST(PreferenceFileSafety, TheFolderLockWaitsOnlyUpToItsDeadline)
{
    const PreferenceFolder folder;
    const fs::path file = folder.file(makerDomain);
    {
        const PreferenceFolderLock first(file);
        EXPECT_FALSE(first.timedOut());
        const PreferenceFolderLock second(file, 20ms);
        EXPECT_TRUE(second.timedOut());
    }
    const PreferenceFolderLock again(file, 20ms);
    EXPECT_FALSE(again.timedOut());
}
} // namespace

}  // namespace preference_file_safety_tests
