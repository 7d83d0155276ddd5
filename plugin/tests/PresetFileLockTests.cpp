// Instances that change the user file at the same time: two processes saving at once lose no
// preset, and the lock that serialises them is released when its holder dies and waited for only
// up to a deadline while another holds it.
#include "ChildProcess.h"
#include "testing/PresetTestSupport.h"

#include "plugin/ZebPresetFileLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace preset_file_lock_tests {

namespace
{
using namespace presettest;
using namespace std::chrono_literals;

using PresetFileLock = PresetTest;

TEST_F(PresetFileLock, TwoProcessesSavingAtOnceLoseNoPreset)
{
    constexpr int presetsEach = 40;
    ChildProcess first({ZEB_PRESET_SAVER, "save", home.getFullPathName().toStdString(), "First", "40"});
    ChildProcess second({ZEB_PRESET_SAVER, "save", home.getFullPathName().toStdString(), "Second", "40"});
    // Both start saving when their input ends, at the same moment.
    first.closeInput();
    second.closeInput();
    EXPECT_EQ(first.waitForExit(120s), 0);
    EXPECT_EQ(second.waitForExit(120s), 0);

    load();
    const std::vector<std::string> listed = names();
    std::set<std::string> expected;
    for (const char* prefix : {"First", "Second"})
        for (int number = 0; number < presetsEach; ++number)
            expected.insert(std::string(prefix) + " " + std::to_string(number));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(listed.size(), expected.size());
}

TEST_F(PresetFileLock, AHeldLockIsWaitedForUpToTheDeadlineAndDiesWithItsHolder)
{
    ASSERT_TRUE(userFile().getParentDirectory().createDirectory().wasOk());
    const std::string held = "ZebPresetController: the preset file is locked by another program";
    ChildProcess holder({ZEB_PRESET_SAVER, "hold", userFile().getFullPathName().toStdString()});
    ASSERT_EQ(holder.readLine(), "locked");
    EXPECT_EQ(runtimeErrorOf([&] { ZebPresetFileLock lock(userFile(), 50ms); }), held);

    // As a crash would end it: the kernel drops the lock, the lock file stays behind unheld.
    holder.kill();
    EXPECT_TRUE(ZebPresetFileLock::lockFileFor(userFile()).existsAsFile());
    EXPECT_EQ(runtimeErrorOf([&] { ZebPresetFileLock lock(userFile()); }), "none");

    // Two instances in one host exclude each other too.
    {
        const ZebPresetFileLock lock(userFile());
        EXPECT_EQ(runtimeErrorOf([&] { ZebPresetFileLock second(userFile(), 50ms); }), held);
    }
    EXPECT_EQ(runtimeErrorOf([&] { ZebPresetFileLock lock(userFile(), 50ms); }), "none");
}
} // namespace

}  // namespace preset_file_lock_tests
