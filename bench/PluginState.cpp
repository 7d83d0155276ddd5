// A host state whose lock-state text is 1,000,000 nested brackets (2 MB): restoring it
// (`Restore/DeepLockText`), against a state with the text a lock command writes
// (`Restore/StoredLockText`), and reading the lock states afterwards (`LockStates/AfterDeepText`), as
// the window does at every opening, lock menu, lock command and preset selection. The text is
// read once, at the restore, no deeper than the plug-in state's stored texts are read.
#include "plugin/ZebPluginState.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
juce::XmlElement withLockText(const juce::String& text)
{
    juce::XmlElement element("PluginState");
    element.setAttribute("ParameterLockStates", text);
    return element;
}

juce::XmlElement deepLockText()
{
    constexpr std::size_t depth = 1000000;
    return withLockText(juce::String(std::string(depth, '[') + std::string(depth, ']')));
}

juce::XmlElement storedLockText()
{
    juce::ZebPluginState written;
    juce::ZebPluginState::LockStates locked{};
    locked[3] = true;
    written.setParameterLockStates(locked);
    return withLockText(written.getElement().getStringAttribute("ParameterLockStates"));
}

void restore(benchmark::State& state, const juce::XmlElement& restored)
{
    juce::ZebPluginState pluginState;
    for (auto _ : state)
    {
        pluginState.restore(restored);
        benchmark::DoNotOptimize(pluginState.getParameterLockStates());
    }
}

void RestoreDeepLockText(benchmark::State& state)
{
    restore(state, deepLockText());
}

void RestoreStoredLockText(benchmark::State& state)
{
    restore(state, storedLockText());
}

void LockStatesAfterDeepText(benchmark::State& state)
{
    juce::ZebPluginState pluginState;
    pluginState.restore(deepLockText());
    for (auto _ : state)
        benchmark::DoNotOptimize(pluginState.getParameterLockStates());
}
} // namespace

BENCHMARK(RestoreDeepLockText)->Name("Restore/DeepLockText")->Unit(benchmark::kMicrosecond);
BENCHMARK(RestoreStoredLockText)->Name("Restore/StoredLockText")->Unit(benchmark::kMicrosecond);
BENCHMARK(LockStatesAfterDeepText)->Name("LockStates/AfterDeepText")->Unit(benchmark::kNanosecond);
