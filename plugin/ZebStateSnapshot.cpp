#include "plugin/ZebStateSnapshot.h"

#include "plugin/ZebAudioParameterUI.h"
#include "plugin/ZebPresetController.h"
#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <optional>

namespace
{
// The processor adds its parameters in index order, so the host's list is indexed like ours.
juce::AudioProcessorParameter* parameterAt(const juce::AudioProcessor& processor, int index)
{
    return processor.getParameters()[index];
}

// What a snapshot records of a parameter: its stored value as the window shows it, not a finer
// value that a host set between two steps, so an edit that leaves the stored value records nothing.
std::optional<float> recordedValue(const juce::AudioProcessor& processor, int index)
{
    if (const auto* parameter = dynamic_cast<const juce::ZebAudioParameterUI*>(parameterAt(processor, index)))
        return parameter->getNormalisedValue();
    return std::nullopt;
}

template <typename Values>
auto findEntry(Values& values, int index)
{
    return std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == index; });
}
} // namespace

void StateSnapshot::capture(const juce::String& uuid)
{
    for (int index = 0; index < static_cast<int>(parameterCount); ++index)
        append(index);
    presetUuid = uuid;
    presetModified = storeModifiedFlag();
}

void StateSnapshot::apply() const
{
    for (const auto& [index, value] : values)
    {
        if (auto* parameter = parameterAt(*processor, index))
        {
            // As setValueNotifyingHost does: the host and every listener hear of the value.
            parameter->setValue(value);
            parameter->sendValueChangedMessageToListeners(value);
        }
    }
    const auto store = presetController.lock();
    if (store == nullptr)
        return;
    if (presetUuid.isNotEmpty())
        store->restoreSelection(presetUuid, presetModified);
    else
        store->restoreModifiedFlag(presetModified);
}

bool StateSnapshot::storeModifiedFlag() const
{
    const auto store = presetController.lock();
    return store == nullptr || store->modified;
}

void StateSnapshot::append(int index)
{
    if (const auto value = recordedValue(*processor, index))
        values.emplace_back(index, *value);
}

void StateSnapshot::record(int index)
{
    const auto entry = findEntry(values, index);
    if (entry == values.end())
        append(index);
    else if (const auto value = recordedValue(*processor, index))
        entry->second = *value;
}

const StateSnapshot::Entry* StateSnapshot::find(int index) const
{
    const auto entry = findEntry(values, index);
    return entry != values.end() ? &*entry : nullptr;
}
