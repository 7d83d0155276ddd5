#pragma once

#include "plugin/ZebStateSnapshot.h"
#include "plugin/ZebUndoManager.h"

// A recorded change of parameters: the values before and after, each with the preset to
// reselect. Redoing puts back the after side, undoing the before side; both always succeed.
class ChangeAction : public ZebUndoableAction
{
public:
    ChangeAction(juce::AudioProcessor& owner, const std::weak_ptr<ZebPresetController>& store)
        : before(owner, store), after(owner, store)
    {
    }

    bool perform() override
    {
        after.apply();
        return true;
    }

    bool undo() override
    {
        before.apply();
        return true;
    }

    StateSnapshot before;
    StateSnapshot after;
};
