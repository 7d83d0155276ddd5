#include "plugin/ZebParameterManager.h"

#include "product/ParameterRangeSpec.h"

#include <algorithm>

namespace
{
// An edit completed this soon after the latest step was created joins it.
constexpr std::int64_t joinWindowMs = 500;

bool isParameterIndex(int index)
{
    return index >= 0 && index < static_cast<int>(parameterCount);
}

// Every parameter ended where it began (a NaN counts as changed) and the preset is the same.
bool changedNothing(const ChangeAction& action)
{
    const auto& before = action.before;
    const auto& after = action.after;
    return before.values.size() == after.values.size() && before.presetUuid == after.presetUuid &&
           std::all_of(before.values.begin(), before.values.end(), [&](const StateSnapshot::Entry& entry) {
               const StateSnapshot::Entry* end = after.find(entry.first);
               return end != nullptr && end->second == entry.second;
           });
}
} // namespace

ZebParameterManager::ZebParameterManager(juce::AudioProcessor& owner, ZebUndoManager& history)
    : processor(owner), undoHistory(history)
{
    processor.addListener(this);
}

ZebParameterManager::~ZebParameterManager()
{
    processor.removeListener(this);
}

void ZebParameterManager::setPresetController(std::weak_ptr<ZebPresetController> store)
{
    presetController = std::move(store);
}

void ZebParameterManager::audioProcessorParameterChanged(juce::AudioProcessor*, int parameterIndex, float newValue)
{
    if (isParameterIndex(parameterIndex))
        parameterChanged.emit(parameterIndex, newValue);
}

void ZebParameterManager::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int parameterIndex)
{
    // Values set inside a preset change are that change's own, recorded with all the others.
    if (!isParameterIndex(parameterIndex) || pendingPresetChange)
        return;
    if (pendingAction == nullptr)
    {
        pendingAction = newAction();
        pendingAction->before.presetModified = pendingAction->before.storeModifiedFlag();
    }
    // The value before the action's first gesture on the parameter is the one to go back to.
    if (pendingAction->before.find(parameterIndex) == nullptr)
        pendingAction->before.append(parameterIndex);
    openGestures.insert(parameterIndex);
}

void ZebParameterManager::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int parameterIndex)
{
    if (pendingAction == nullptr || pendingPresetChange || openGestures.erase(parameterIndex) == 0)
        return;
    pendingAction->after.record(parameterIndex);
    if (!openGestures.empty())
        return;
    if (changedNothing(*pendingAction))
    {
        pendingAction.reset();
        return;
    }
    pendingAction->after.presetModified = pendingAction->after.storeModifiedFlag();
    // A clock set back counts as a long pause, so edits never pile into one step for as long.
    const std::int64_t elapsed = undoHistory.currentTimeMs() - undoHistory.lastStepTime();
    if (elapsed < 0 || elapsed >= joinWindowMs)
        undoHistory.requestNewStep();
    completePendingAction();
}

void ZebParameterManager::beginPresetChange(const juce::String& uuid)
{
    undoHistory.requestNewStep();
    openGestures.clear();
    pendingAction = newAction();
    pendingPresetChange = true;
    pendingAction->before.capture(uuid);
}

void ZebParameterManager::endPresetChange(const juce::String& uuid)
{
    if (!pendingPresetChange)
        return;
    pendingAction->after.capture(uuid);
    completePendingAction();
}

std::unique_ptr<ChangeAction> ZebParameterManager::newAction() const
{
    return std::make_unique<ChangeAction>(processor, presetController);
}

void ZebParameterManager::completePendingAction()
{
    pendingPresetChange = false;
    // The values are in place already: the history only records them.
    undoHistory.perform(std::move(pendingAction), false);
}
