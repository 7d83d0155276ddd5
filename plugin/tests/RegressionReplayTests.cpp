// Every input that once made an entry point crash, hang or go wrong, replayed through that entry
// point: it must return in time and leave the plug-in whole. The inputs live in
// fuzz/regressions/<entry point>/, one file each; an entry point is one row of the table below.
#include "plugin/tests/ProcessorTestSupport.h"

#include "product/ParameterRangeSpec.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace
{
using namespace processortest;

// Far beyond what any input takes on a loaded machine; an input that hangs an entry point never returns.
constexpr auto deadline = std::chrono::seconds(30);

// Runs the work on a thread of its own. False when it has not returned by the deadline; the work
// then keeps running with what it holds, the thread left behind.
bool returnsInTime(std::function<void()> work)
{
    std::promise<void> returned;
    std::future<void> done = returned.get_future();
    std::thread worker([work = std::move(work), returned = std::move(returned)]() mutable {
        work();
        returned.set_value();
    });
    if (done.wait_for(deadline) != std::future_status::ready)
    {
        worker.detach();
        return false;
    }
    worker.join();
    return true;
}

class RegressionReplay;

struct EntryPoint
{
    friend void PrintTo(const EntryPoint& entry, std::ostream* out) { *out << entry.folder; }

    // The folder of its inputs under fuzz/regressions.
    const char* folder;
    // Feeds one input to the entry point and checks what it leaves behind.
    void (RegressionReplay::*replay)(const juce::MemoryBlock& input);
};

class RegressionReplay : public ProcessorTest, public ::testing::WithParamInterface<EntryPoint>
{
public:
    // The host's state bytes: whether refused or restored, every parameter is finite and in its
    // range afterwards, a refused state changes nothing, and the instance saves a state that it
    // restores again to the same bytes.
    void replayState(const juce::MemoryBlock& input)
    {
        juce::MemoryBlock before;
        processor->getStateInformation(before);
        // Should the restore never return, the processor stays with it.
        const std::shared_ptr<juce::ZebAudioProcessor> target(std::move(processor));
        const auto restored = std::make_shared<bool>(false);
        ASSERT_TRUE(returnsInTime([target, restored, input] {
            *restored = target->restoreState(input.getData(), static_cast<int>(input.getSize()));
        })) << "the restore never returned";

        expectParametersInRange(*target);
        juce::MemoryBlock after;
        target->getStateInformation(after);
        if (!*restored)
        {
            EXPECT_EQ(after, before) << "a refused state changed the instance";
        }
        ASSERT_TRUE(target->restoreState(after.getData(), static_cast<int>(after.getSize())));
        juce::MemoryBlock again;
        target->getStateInformation(again);
        EXPECT_EQ(again, after);
    }

    void replayFolder()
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
            processor = std::make_unique<juce::ZebAudioProcessor>(locations());
            (this->*GetParam().replay)(bytes);
        }
    }

private:
    static void expectParametersInRange(juce::ZebAudioProcessor& instance)
    {
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            const juce::ZebAudioParameter& parameter = *instance.getParameterArray()[index];
            const float normalised = parameter.getValue();
            EXPECT_TRUE(std::isfinite(normalised) && normalised >= 0.0f && normalised <= 1.0f) << index << " " << normalised;
            const float plain = parameter.getPlainValue();
            const ParameterRangeSpec& range = parameterRangeSpecs[index];
            EXPECT_TRUE(std::isfinite(plain) && plain >= range.minimum && plain <= range.maximum) << index << " " << plain;
        }
    }
};

const EntryPoint entryPoints[] = {
    {"state", &RegressionReplay::replayState},
};

TEST_P(RegressionReplay, EveryInputOfTheEntryPoint)
{
    replayFolder();
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, RegressionReplay, ::testing::ValuesIn(entryPoints),
                         [](const auto& info) { return std::string(info.param.folder); });
} // namespace
