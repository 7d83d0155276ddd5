/*
 * Checks how parameter values get from the host's side to the engine. A refresh takes them from
 * the parameters, an optional call then forces the master switch off or leaves it out, and the
 * hand-over passes index and plain value to a callback. That order matters, because a hand-over
 * uses up what the refresh brought. The expected lists are built from the parameters themselves
 * and compared exactly, without tolerance.
 */
#include "plugin/ZebEngineValues.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace engine_values_tests {

namespace
{
using Handed = std::vector<std::pair<std::uint32_t, float>>;

// A full set of parameters, each starting at its table default. The view holds plain pointers into
// the owned objects, so it is valid only as long as this struct lives.
struct Parameters
{
    Parameters()
    {
        for (unsigned i = 0; i < parameterCount; ++i)
        {
            owned[i] = std::make_unique<juce::ZebAudioParameter>(i, parameterSpecs[i].defaultValue);
            view[i] = owned[i].get();
        }
    }

    std::array<std::unique_ptr<juce::ZebAudioParameter>, parameterCount> owned;
    ZebEngineValues::Parameters view{};
};

// Records the calls in the order they come, so that comparing the lists also checks order and
// repeats.
Handed handOver(ZebEngineValues& values)
{
    Handed handed;
    values.handOver([&](std::uint32_t index, float plain) { handed.emplace_back(index, plain); });
    return handed;
}

Handed everyPlainValue(const Parameters& parameters)
{
    Handed expected;
    for (std::uint32_t i = 0; i < parameterCount; ++i)
        expected.emplace_back(i, parameters.owned[i]->getPlainValue());
    return expected;
}
} // namespace

TEST(EngineValues, HandsOverEveryParameterOnceInIndexOrder)
{
    Parameters parameters;
    parameters.owned[ParameterIndex::bassGain]->setValue(0.8f);
    ZebEngineValues values;
    values.refresh(parameters.view);
    const Handed handed = handOver(values);
    EXPECT_EQ(handed, everyPlainValue(parameters));
    // The value handed over is the quantised plain value of what the host set.
    EXPECT_EQ(handed[ParameterIndex::bassGain].second, plainValueFromNormalised(ParameterIndex::bassGain, 0.8f));
    // Spent: nothing again until the next refresh.
    EXPECT_TRUE(handOver(values).empty());
}

TEST(EngineValues, ABypassedSubBlockHandsMasterOffWhateverTheParameterHolds)
{
    Parameters parameters;
    // Switched on, so that the 0 expected below can come only from the forced value.
    parameters.owned[ParameterIndex::masterOnOff]->setValue(1.0f);
    ZebEngineValues values;
    values.refresh(parameters.view);
    values.forceMasterOff();
    Handed expected = everyPlainValue(parameters);
    expected[ParameterIndex::masterOnOff].second = 0.0f;
    EXPECT_EQ(handOver(values), expected);
    // The override affects only what is handed over; the host's own setting stays on.
    EXPECT_EQ(parameters.owned[ParameterIndex::masterOnOff]->getPlainValue(), 1.0f);
}

TEST(EngineValues, AResetLeavesMasterOut)
{
    Parameters parameters;
    ZebEngineValues values;
    values.refresh(parameters.view);
    values.skipMaster();
    Handed expected = everyPlainValue(parameters);
    // Master is the entry at index 0, so dropping the first one leaves the list without it.
    expected.erase(expected.begin());
    EXPECT_EQ(handOver(values), expected);
}

TEST(EngineValues, HostValuesBetweenStepsReachTheUnitOnTheirStep)
{
    struct Case
    {
        unsigned index;
        float hostValue;
        float plain;
    };
    // Host values are normalised, while the engine gets plain values on a step: 0.5645 switches
    // master on, 0.4 leaves mono off, and an output gain of 4.54 lands on 4.5.
    const Case cases[] = {
        {ParameterIndex::masterOnOff, 0.5645f, 1.0f},
        {ParameterIndex::mono, 0.4f, 0.0f},
        {ParameterIndex::crossfeedRealism, 0.3f, 1.0f},
        {ParameterIndex::hqMode, 0.7f, 1.0f},
        {ParameterIndex::outputGain, normalisedValueFromPlain(ParameterIndex::outputGain, 4.54f), 4.5f},
    };
    Parameters parameters;
    for (const Case& c : cases)
        parameters.owned[c.index]->setValue(c.hostValue);
    ZebEngineValues values;
    values.refresh(parameters.view);
    const Handed handed = handOver(values);
    for (const Case& c : cases)
    {
        // The value handed last for the parameter is its current one.
        const auto last = std::find_if(handed.rbegin(), handed.rend(),
                                       [&](const auto& entry) { return entry.first == c.index; });
        // Checked first, since a parameter that was not handed over would leave nothing to
        // dereference.
        ASSERT_NE(last, handed.rend()) << c.index;
        EXPECT_EQ(last->second, c.plain) << c.index;
    }
}

}  // namespace engine_values_tests
