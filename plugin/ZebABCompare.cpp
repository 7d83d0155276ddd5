/*
 * Toggles between two state slots: the slot being left captures a snapshot, then the other slot's
 * snapshot is applied. With copyToBoth both slots capture instead and nothing is applied.
 */
#include "plugin/ZebParameterManager.h"

namespace
{
const std::string slotNames[] = {"A", "B"};
} // namespace

int ZebParameterManager::switchAB(const juce::String& uuid, bool copyToBoth)
{
    const int leaving = activeABSlot;
    activeABSlot = 1 - leaving;
    if (copyToBoth)
    {
        for (const std::string& slot : slotNames)
            storeABSnapshot(slot, uuid);
        return activeABSlot;
    }
    // Must precede apply, which changes the state to be captured. A slot with no snapshot yet
    // applies nothing.
    storeABSnapshot(slotNames[leaving], uuid);
    // Applying opens no gesture and goes past the preset store's recording: no undo step.
    if (const auto arriving = abSnapshots.find(slotNames[activeABSlot]); arriving != abSnapshots.end())
        arriving->second->apply();
    return activeABSlot;
}

void ZebParameterManager::storeABSnapshot(const std::string& slot, const juce::String& uuid)
{
    auto snapshot = std::make_shared<StateSnapshot>(processor, presetController);
    snapshot->capture(uuid);
    abSnapshots[slot] = std::move(snapshot);
}
