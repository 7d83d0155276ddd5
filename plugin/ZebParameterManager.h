#pragma once

#include "plugin/ZebChangeAction.h"
#include "plugin/ZebUndoManager.h"
#include "signals/ZebSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <set>
#include <string>

// Turns what happens to the parameters into undo steps, and keeps the two A/B slots.
//
// Change gestures from the window are recorded as one action per stretch of overlapping
// gestures: each parameter's value before its first gesture and after its last, completed when
// no gesture of the action is open any more and dropped when it changed nothing. An action that
// completes less than 0.5 s after the latest step was created joins that step. Preset changes and
// pasted settings record all parameters with the preset selection, always as a step of their own.
// Message thread only, except audioProcessorParameterChanged (any thread).
class ZebParameterManager : public juce::AudioProcessorListener, public ZebSignals::Trackable
{
public:
    // Registers with the processor, whose parameters are listed in index order.
    ZebParameterManager(juce::AudioProcessor& processor, ZebUndoManager& undoHistory);
    ~ZebParameterManager() override;

    ZebParameterManager(const ZebParameterManager&) = delete;
    ZebParameterManager& operator=(const ZebParameterManager&) = delete;

    // (parameter index, normalised value) for every change notified to the processor's listeners.
    ZebSignals::Signal<void(int, float)> parameterChanged;

    // The preset store whose selection snapshots record and restore; held weakly.
    void setPresetController(std::weak_ptr<ZebPresetController> store);

    void audioProcessorParameterChanged(juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int parameterIndex) override;

    // Brackets a preset change or a settings paste: begin with the preset current until now (a
    // gesture still being recorded loses its recording), end with the preset current afterwards
    // (empty for a paste). The change becomes a step of its own.
    void beginPresetChange(const juce::String& uuid);
    void endPresetChange(const juce::String& uuid);

    // A/B compare. Flips the active slot. copyToBoth stores the current state in both slots;
    // otherwise the current state goes to the slot being left and the arriving slot's state, when
    // it holds one, is applied. uuid names the preset stored with the state. Never an undo step.
    // Returns the active slot: 0 "A", 1 "B".
    int switchAB(const juce::String& uuid, bool copyToBoth);
    // The active slot: 0 "A", 1 "B".
    int getActiveABSlot() const { return activeABSlot; }
    // Stores the current state with uuid under the slot name.
    void storeABSnapshot(const std::string& slot, const juce::String& uuid);

private:
    std::unique_ptr<ChangeAction> newAction() const;
    // Hands the pending action to the history; a plain edit joins the latest step when that was
    // created less than 0.5 s ago.
    void completePendingAction();

    juce::AudioProcessor& processor;
    ZebUndoManager& undoHistory;
    std::unique_ptr<ChangeAction> pendingAction;
    // The pending action was begun by a preset change, which only its end completes.
    bool pendingPresetChange = false;
    // Parameters whose gestures in the pending action are still open.
    std::set<int> openGestures;
    std::map<std::string, std::shared_ptr<StateSnapshot>> abSnapshots;
    std::weak_ptr<ZebPresetController> presetController;
    int activeABSlot = 0;
};
