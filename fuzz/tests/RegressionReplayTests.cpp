// Every input that once made an entry point crash, hang or go wrong, replayed through that entry
// point: it must return in time and break none of the entry point's rules (fuzz/ZebInputChecks.h).
// The inputs live in fuzz/regressions/<entry point>/, one file each; an entry point is one row of
// the table below.
#include "fuzz/ZebInputChecks.h"

#include "plugin/ZebAudioProcessor.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace regression_replay_tests {

namespace
{
// Far beyond what any input takes on a loaded machine; an input that hangs an entry point never returns.
constexpr auto deadline = std::chrono::seconds(30);

// Feeds one input to an entry point with a folder of its own, returning the broken rules.
using Check = std::function<std::string(const juce::File& folder, const juce::MemoryBlock& input)>;

struct EntryPoint
{
    friend void PrintTo(const EntryPoint& entry, std::ostream* out) { *out << entry.folder; }

    // The folder of its inputs under fuzz/regressions.
    const char* folder;
    Check check;
};

// Runs a check that takes a processor on a new one, on preset files in the folder, for each input.
template <std::string (*check)(juce::ZebAudioProcessor&, const juce::MemoryBlock&)>
std::string inNewProcessor(const juce::File& folder, const juce::MemoryBlock& input)
{
    juce::ZebAudioProcessor processor({userPresetFileIn(folder), folder.getChildFile("ZevPresets.json")});
    return check(processor, input);
}

const EntryPoint entryPoints[] = {
    {"state", inNewProcessor<checkHostState>},
    {"settings-paste", inNewProcessor<checkSettingsPaste>},
    {"user-presets",
     [](const juce::File& folder, const juce::MemoryBlock& input) { return checkPresetFile(folder, input, false); }},
    {"preset-operations", checkPresetOperations},
    {"preferences", checkPreferenceFile},
    {"wav", checkWavFile},
};

// Runs the check on a thread of its own. Nothing when it has not returned by the deadline; the
// thread is then left behind with what it holds.
std::optional<std::string> brokenRulesInTime(const Check& check, const juce::File& folder,
                                             const juce::MemoryBlock& input)
{
    auto result = std::make_shared<std::promise<std::string>>();
    std::future<std::string> done = result->get_future();
    std::thread worker([check, folder, input, result] { result->set_value(check(folder, input)); });
    if (done.wait_for(deadline) != std::future_status::ready)
    {
        worker.detach();
        return std::nullopt;
    }
    worker.join();
    return done.get();
}

class RegressionReplay : public ::testing::TestWithParam<EntryPoint>
{
protected:
    void TearDown() override { home.deleteRecursively(); }

    const juce::File home = newTemporaryFolder("zeb-regression-replay");
};

TEST_P(RegressionReplay, EveryInputOfTheEntryPoint)
{
    const juce::File folder = juce::File(ZEB_FUZZ_REGRESSIONS).getChildFile(GetParam().folder);
    juce::Array<juce::File> inputs = folder.findChildFiles(juce::File::findFiles, false);
    inputs.sort();
    ASSERT_FALSE(inputs.isEmpty()) << folder.getFullPathName();
    for (const juce::File& input : inputs)
    {
        SCOPED_TRACE(input.getFileName());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(input.loadFileAsData(bytes));
        const std::optional<std::string> broken = brokenRulesInTime(GetParam().check, home.getChildFile("scratch"),
                                                                    bytes);
        ASSERT_TRUE(broken.has_value()) << "the entry point never returned";
        EXPECT_EQ(*broken, "");
    }
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, RegressionReplay, ::testing::ValuesIn(entryPoints), [](const auto& info) {
    // Test names take letters, digits and underscores.
    std::string name = info.param.folder;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});
} // namespace

}  // namespace regression_replay_tests
